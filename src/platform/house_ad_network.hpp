// The desktop ad network: our own house promotions, drawn by the UI toolkit on an overlay canvas
// above every screen and taking input like any of them. Creatives come from the catalogue (a
// theme's card art, its name and a few of its pictures), one after another.
//   Interstitial: a full-screen card; its close button appears after closeDelaySeconds, and its
//     "Continue" leaves it at any time (reported as a click).
//   Rewarded video: a card that plays for videoSeconds with a visible countdown; it pays when the
//     countdown runs out, and closing it earlier pays nothing (and sends no reward).
//   Banner: a strip across the bottom, 50 density-independent units tall (scaled like every
//     banner, by dpi / 160 rounded); shown once loaded until hidden. Its "Play" opens the
//     promoted theme in the game (openTheme).
// Loads take loadSeconds of real time. With `fill` off every load fails (no fill) and every show
// fails, so each failure path can be seen for real. While a full-screen advert is up the game's
// clock stands still, as a phone pauses the app behind an advert, and the back key is the advert's
// (it closes it where its close button is up). One per scene: Create builds it, before any screen
// that answers the back key.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "platform/ad_network.hpp"
#include "platform/house_ad_creative.hpp"
#include "platform/house_ad_views.hpp"

namespace vistaloom {

class Canvas;
class CanvasScaler;
class World;

struct HouseAdSettings {
    bool fill = true;
    float loadSeconds = 0.5f;
    float closeDelaySeconds = 3.0f;
    float videoSeconds = 5.0f;
    std::vector<HouseAdCreative> creatives;
    // What a banner's call to action does inside the game, after the click is reported: opens
    // the promoted theme (null: the click is only reported).
    std::function<void(int themeId)> openTheme;
};

class HouseAdNetwork : public Component, public AdNetwork {
public:
    // Above every screen and popup, below the toast.
    static constexpr int SORTING_ORDER = 900;
    // What impressions name as the network.
    static constexpr const char* NETWORK_NAME = "house";
    // Placement of a video asked for without one.
    static constexpr const char* DEFAULT_PLACEMENT = "DefaultRewardedVideo";
    // Seconds before a rewarded video that found no fill is looked for again.
    static constexpr float VIDEO_RETRY_SECONDS = 10.0f;
    // Height of a standard banner, density-independent units.
    static constexpr float BANNER_HEIGHT = 50.0f;

    enum class EShowing { Nothing, Interstitial, RewardedVideo };

    // Builds the network's overlay canvas in `world`; nothing is shown until asked.
    static HouseAdNetwork& Create(World& world, HouseAdSettings settings);

    void SetClientSideCallbacks(bool enabled) override;
    void SetConsent(bool consent) override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    void Init(const std::string& appKey) override;
    void ValidateIntegration() override;
    void SetPaused(bool paused) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    void ShowRewardedVideo(const std::string& placement) override;
    bool IsRewardedVideoAvailable() const override;
    void LoadBanner(EBannerSize size, EBannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;

    // The full-screen advert on screen now.
    EShowing Showing() const;
    // The interstitial's close button once it can be tapped; null otherwise.
    Button* InterstitialClose() const;
    // The rewarded video's early close, and its finishing button once the reward is earned
    // (null when no video is up, or not earned yet).
    Button* RewardedVideoClose() const;
    Button* RewardedVideoFinish() const;
    // The banner is on screen, and how many pixels tall it is.
    bool BannerShown() const;
    float BannerPixels() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    enum class ELoad { Empty, Loading, Loaded };

    // Runs `notify` at the next frame, never inside the call that caused it.
    void Post(std::function<void()> notify);
    void RunPosted();
    // The back key under a full-screen advert: closes it where its close button is up (a video
    // closed before its end pays nothing), else is ignored; it never reaches the game.
    void AnswerBackKey();
    void AdvanceLoads(float now);
    void StartVideoLoad(float now, float delay);
    const HouseAdCreative& NextCreative();
    std::optional<Sprite> Image(const std::string& path);
    void ReportImpression(const char* unit);

    void OpenInterstitial();
    void CloseInterstitial(bool clicked);
    void UpdateInterstitial(float dt);
    void OpenRewardedVideo(const std::string& placement);
    void CloseRewardedVideo();
    void UpdateRewardedVideo(float dt);
    void ShowLoadedBanner();
    void UpdateBanner();
    // Stops and restarts the game's clock around a full-screen advert.
    void HoldGameClock(bool hold);

    HouseAdSettings settings;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    bool initialised = false;
    bool paused = false;
    std::map<std::string, std::string> metaData;
    std::vector<std::function<void()>> posted;
    std::map<std::string, std::optional<Sprite>> images;
    std::size_t nextCreative = 0;

    ELoad interstitialLoad = ELoad::Empty;
    float interstitialDoneAt = 0.0f;
    ELoad videoLoad = ELoad::Empty;
    float videoDoneAt = 0.0f;
    ELoad bannerLoad = ELoad::Empty;
    float bannerDoneAt = 0.0f;
    bool bannerHidden = false;
    // The loaded banner has been on screen, and its impression reported.
    bool bannerSeen = false;

    std::optional<InterstitialView> interstitial;
    float interstitialShownFor = 0.0f;
    std::optional<RewardedVideoView> video;
    HouseAdCreative videoCreative;
    std::string videoPlacement;
    float videoPlayed = 0.0f;
    bool videoPaid = false;
    std::optional<BannerView> banner;
    float heldTimeScale = -1.0f;
};

}  // namespace vistaloom
