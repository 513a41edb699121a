// Test double of the ad network: records every call, in order, as one readable line
// ("SetMetaData(IS_Child_Directed, false)"), answers the two readiness questions with what the test
// set, and sends nothing by itself: the test announces the notifications on the public events.
#pragma once

#include <string>
#include <vector>

#include "platform/ad_network.hpp"

namespace vistaloom {

class FakeAdNetwork : public AdNetwork {
public:
    // Answers of IsInterstitialReady and IsRewardedVideoAvailable.
    bool interstitialReady = false;
    bool rewardedVideoAvailable = false;

    void SetClientSideCallbacks(bool enabled) override;
    void SetConsent(bool consent) override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    void Init(const std::string& appKey) override;
    void ValidateIntegration() override;
    void SetPaused(bool paused) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override;
    void ShowRewardedVideo(const std::string& placement) override;
    bool IsRewardedVideoAvailable() const override { return rewardedVideoAvailable; }
    void LoadBanner(EBannerSize size, EBannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;

    // Every call so far, oldest first.
    const std::vector<std::string>& Calls() const { return calls; }
    // How many calls so far were exactly `call`.
    int CountOf(const std::string& call) const;
    void ClearCalls() { calls.clear(); }

private:
    std::vector<std::string> calls;
};

}  // namespace vistaloom
