// The ad mediation service as the game sees it: start-up settings (consent, metadata, the app
// key), an interstitial it loads and shows on request, a rewarded video it keeps loaded by itself,
// and a banner at the screen's edge. Every answer comes back as a notification, on the main
// thread and never from inside the call that caused it; listeners subscribe to the public events.
// Implementations: HouseAdNetwork (desktop, our own promotions drawn over the game) and
// FakeAdNetwork (records calls, the test announces the notifications).
#pragma once

#include <optional>
#include <string>

#include "engine/events/event.hpp"

namespace vistaloom {

// What a shown advert earned, as the network reports it.
struct AdImpression {
    std::string adNetwork;          // the network that filled the advert
    std::string adUnit;             // "interstitial", "rewarded_video" or "banner"
    std::string instanceName;       // the network's name for the placement instance
    std::optional<double> revenue;  // US dollars; absent when the network does not say
};

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string description;
};

// Banner sizes the network can serve; heights in density-independent units.
enum class EBannerSize {
    Standard,   // 320 x 50
    Large,      // 320 x 90
    Rectangle,  // 300 x 250
    Smart       // full width, 50 or 90 tall by screen height
};

enum class EBannerPosition { Top, Bottom };

class AdNetwork {
public:
    // Error codes of the notifications.
    static constexpr int ERROR_NO_FILL = 509;
    static constexpr int ERROR_NOT_READY = 520;
    static constexpr int ERROR_NOT_INITIALISED = 508;

    virtual ~AdNetwork() = default;

    // Start-up, in the order the game calls them: all take effect for later adverts.
    virtual void SetClientSideCallbacks(bool enabled) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    // Starts the service for the app identified by appKey; adverts load only after it.
    virtual void Init(const std::string& appKey) = 0;
    // Checks the service's own set-up and logs the outcome (a diagnostic).
    virtual void ValidateIntegration() = 0;
    // The app went to the background (true) or came back (false).
    virtual void SetPaused(bool paused) = 0;

    // Interstitial: load one (answered by ready or load-failed), ask whether one is loaded, show
    // the loaded one at the default placement (answered by show-succeeded or show-failed).
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    // Rewarded video: loaded by the network itself; show one at `placement` (empty: the default
    // placement), answered by rewarded or show-failed.
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;

    // Banner: load one of `size` at `position` (answered by loaded, after which it is on screen,
    // or load-failed), show it again or hide it.
    virtual void LoadBanner(EBannerSize size, EBannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    // An advert was seen; null when the network sent no record with it.
    Event<const AdImpression*> OnImpressionSuccess;

    Event<> OnInterstitialAdReady;
    Event<const AdError&> OnInterstitialAdLoadFailed;
    Event<> OnInterstitialAdShowSucceeded;
    Event<const AdError&> OnInterstitialAdShowFailed;
    Event<> OnInterstitialAdClicked;
    Event<> OnInterstitialAdOpened;
    Event<> OnInterstitialAdClosed;

    Event<> OnRewardedVideoAdOpened;
    Event<> OnRewardedVideoAdClosed;
    Event<bool> OnRewardedVideoAvailabilityChanged;
    Event<> OnRewardedVideoAdStarted;
    Event<> OnRewardedVideoAdEnded;
    Event<const std::string&> OnRewardedVideoAdRewarded;  // the placement that paid
    Event<const AdError&> OnRewardedVideoAdShowFailed;

    Event<> OnBannerAdLoaded;
    Event<const AdError&> OnBannerAdLoadFailed;
    Event<> OnBannerAdClicked;
    Event<> OnBannerAdScreenPresented;
    Event<> OnBannerAdScreenDismissed;
    Event<> OnBannerAdLeftApplication;
};

}  // namespace vistaloom
