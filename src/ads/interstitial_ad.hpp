// Full-screen adverts between pictures, never closer together than the remote pause
// (secondsBetweenAds, read at every test so a new value applies at once). Show answers at once
// whether an advert is being shown; the pause restarts when the network confirms the show, when a
// rewarded video pays, and at the first activation, so none comes in the first pause after start.
// Time is real time since start, unaffected by the game's time scale.
//
// Added by the Ads facade, which sets the network; it subscribes the network's seven
// interstitial notifications when first activated (the frame after) and asks for a first load.
#pragma once

#include <string>

#include "ads/ad_subscriptions.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class AdNetwork;
struct AdError;

class InterstitialAd : public Component {
public:
    // The network that loads and shows the adverts (set by the facade).
    AdNetwork* network = nullptr;
    // Real time, seconds since start, at which the pause last started; 0 until first activated.
    float LastTimeAdShowedScs = 0.0f;

    // True when an interstitial is being shown now; `position` is accepted and ignored (the
    // network's default placement is used). Refuses within the pause without asking for anything;
    // past it, with nothing loaded, asks for a load and refuses.
    bool Show(const std::string& position);
    // The pause since LastTimeAdShowedScs has passed.
    bool IsTimeReady() const;
    // The network has an interstitial loaded.
    bool IsReady() const;
    // Asks the network for an interstitial unless one is loaded.
    void Load();

    void InterstitialAdReadyEvent() {}
    void InterstitialAdLoadFailedEvent(const AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const AdError& error);
    void InterstitialAdClickedEvent() {}
    void InterstitialAdOpenedEvent() {}
    void InterstitialAdClosedEvent() {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    AdSubscriptions subscriptions;
};

}  // namespace vistaloom
