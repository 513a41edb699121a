// The advertising the Game controller asks for: the service's start-up at first activation and
// interstitials between pictures. The interstitial side applies its own pause between adverts.
#pragma once

#include <string>

namespace vistaloom {

class GameAds {
public:
    // The placement every interstitial of the game flow uses.
    static constexpr const char* POSITION_INTERSTITIAL_DEFAULT = "POSITION_INTERSTITIAL_DEFAULT";

    virtual ~GameAds() = default;

    // Starts the ad service; called once, at the controller's first activation.
    virtual void Initialize() = 0;
    // Shows an interstitial at `placement` if one may be shown now; true when one was shown.
    virtual bool ShowInterstitial(const std::string& placement) = 0;
};

}  // namespace vistaloom
