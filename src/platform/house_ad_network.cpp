/*
 * Runs three kinds of advert as small state machines that Update advances each frame. Load calls
 * set a deadline, AdvanceLoads turns it into a loaded or failed state, and the show calls use up
 * the loaded state and have HouseAdViews build the widgets, whose buttons are wired here. Answers
 * to a load or show call are posted for a later Update, so a caller never hears back inside its
 * own call. The two full-screen adverts exclude each other through Showing() and share the hold on
 * the game's clock. Create must supply the canvas and scaler before the first Update, and Init
 * must come before any load.
 */
#include "platform/house_ad_network.hpp"

#include <cmath>

#include "engine/assets/resources.hpp"
#include "engine/assets/texture_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/ui_builder.hpp"

namespace vistaloom {
namespace {

// Portrait screens blend width and height; landscape ones keep the height, as every screen does.
constexpr float MATCH_PORTRAIT = 0.5f;
constexpr float MATCH_LANDSCAPE = 1.0f;
// Seconds each picture of the rewarded video stays, and how much it grows meanwhile.
constexpr float VIDEO_PICTURE_SECONDS = 1.6f;
constexpr float VIDEO_ZOOM = 0.08f;

AdError Error(int code, const char* description) {
    return AdError{code, description};
}

// Rounds up, so the count reaches "0" only when the time is really over: 2.1 gives "3", 0.2 gives
// "1", and a negative rest gives "0".
std::string Seconds(float left) {
    return std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0f))));
}

}  // namespace

HouseAdNetwork& HouseAdNetwork::Create(World& world, HouseAdSettings settings) {
    Canvas& canvas = UiBuilder::CreateCanvas(world, "House Ads", SORTING_ORDER);
    GameObject& root = canvas.GetGameObject();
    HouseAdNetwork& network = root.AddComponent<HouseAdNetwork>();
    network.settings = std::move(settings);
    network.canvas = &canvas;
    // Update uses the scaler without a null check, so the canvas object must carry a CanvasScaler.
    network.scaler = root.GetComponent<CanvasScaler>();
    return network;
}

void HouseAdNetwork::SetClientSideCallbacks(bool on) {
    Log("house ads: client-side callbacks ", on ? "on" : "off");
}

void HouseAdNetwork::SetConsent(bool consent) {
    Log("house ads: consent ", consent ? "given" : "withheld");
}

void HouseAdNetwork::SetMetaData(const std::string& key, const std::string& value) {
    metaData[key] = value;
}

void HouseAdNetwork::Init(const std::string& appKey) {
    initialised = true;
    Log("house ads: started for app ", appKey, ", ", settings.creatives.size(), " promotions, ",
        settings.fill ? "filling" : "no fill");
    // Only the video starts loading by itself; interstitials and banners wait for their load
    // calls.
    StartVideoLoad(Time::RealtimeSinceStartup(), settings.loadSeconds);
}

void HouseAdNetwork::ValidateIntegration() {
    Log("house ads: integration ", initialised ? "complete" : "not started", ", ", metaData.size(),
        " metadata pairs, ",
        settings.creatives.empty() ? "no promotions (a plain card stands in)" : "promotions ready");
}

void HouseAdNetwork::SetPaused(bool value) {
    // Update then skips loads and advert timers, while the back key, posted notifications and the
    // banner go on. Load deadlines are points in real time, so one that passes during the pause is
    // met in the first update after it; the countdowns add up frame times and really stand still.
    paused = value;
}

void HouseAdNetwork::LoadInterstitial() {
    if (!initialised) {
        Post([this] {
            OnInterstitialAdLoadFailed.Announce(Error(ERROR_NOT_INITIALISED, "not initialised"));
        });
        return;
    }
    // A call while an interstitial is loading or ready neither restarts the wait nor announces
    // anything.
    if (interstitialLoad == ELoad::Empty) {
        interstitialLoad = ELoad::Loading;
        interstitialDoneAt = Time::RealtimeSinceStartup() + settings.loadSeconds;
    }
}

bool HouseAdNetwork::IsInterstitialReady() const {
    return interstitialLoad == ELoad::Loaded;
}

void HouseAdNetwork::ShowInterstitial() {
    // A full-screen advert already up refuses the show as well; a loaded interstitial is then kept
    // for a later call.
    if (interstitialLoad != ELoad::Loaded || Showing() != EShowing::Nothing) {
        Post([this] {
            OnInterstitialAdShowFailed.Announce(Error(ERROR_NOT_READY, "no interstitial loaded"));
        });
        return;
    }
    // Showing uses up the loaded advert, and the next one needs a new LoadInterstitial call.
    interstitialLoad = ELoad::Empty;
    OpenInterstitial();
}

void HouseAdNetwork::ShowRewardedVideo(const std::string& placement) {
    if (videoLoad != ELoad::Loaded || Showing() != EShowing::Nothing) {
        Post([this] {
            OnRewardedVideoAdShowFailed.Announce(Error(ERROR_NOT_READY, "no video available"));
        });
        return;
    }
    videoLoad = ELoad::Empty;
    // Queued before the notifications that OpenRewardedVideo posts, so listeners hear that the
    // video is used up before they hear that it opened.
    Post([this] { OnRewardedVideoAvailabilityChanged.Announce(false); });
    OpenRewardedVideo(placement.empty() ? DEFAULT_PLACEMENT : placement);
}

bool HouseAdNetwork::IsRewardedVideoAvailable() const {
    return videoLoad == ELoad::Loaded;
}

void HouseAdNetwork::LoadBanner(EBannerSize size, EBannerPosition position) {
    if (size != EBannerSize::Standard || position != EBannerPosition::Bottom) {
        // House banners come in the one shape the game asks for.
        Post([this] { OnBannerAdLoadFailed.Announce(Error(ERROR_NO_FILL, "unsupported size")); });
        return;
    }
    if (!initialised) {
        Post([this] {
            OnBannerAdLoadFailed.Announce(Error(ERROR_NOT_INITIALISED, "not initialised"));
        });
        return;
    }
    // Unlike an interstitial, a banner may be loaded again at any time. The one on screen stays
    // until ShowLoadedBanner replaces it.
    bannerLoad = ELoad::Loading;
    bannerDoneAt = Time::RealtimeSinceStartup() + settings.loadSeconds;
}

void HouseAdNetwork::DisplayBanner() {
    // Only the wish is stored; UpdateBanner applies it in the next frame. A banner hidden before
    // its load ends therefore stays hidden once loaded.
    bannerHidden = false;
}

void HouseAdNetwork::HideBanner() {
    bannerHidden = true;
}

HouseAdNetwork::EShowing HouseAdNetwork::Showing() const {
    if (interstitial) {
        return EShowing::Interstitial;
    }
    return video ? EShowing::RewardedVideo : EShowing::Nothing;
}

Button* HouseAdNetwork::InterstitialClose() const {
    // The button's active state, set by UpdateInterstitial, is the only record that the close
    // delay is over.
    return interstitial && interstitial->close->GetGameObject().ActiveSelf() ? interstitial->close
                                                                             : nullptr;
}

Button* HouseAdNetwork::RewardedVideoClose() const {
    return video ? video->close : nullptr;
}

Button* HouseAdNetwork::RewardedVideoFinish() const {
    return video && videoPaid ? video->finish : nullptr;
}

bool HouseAdNetwork::BannerShown() const {
    return banner && banner->root->ActiveSelf() && BannerPixels() > 0.0f;
}

float HouseAdNetwork::BannerPixels() const {
    // The density is rounded before it is multiplied: 420 dpi gives 2.625, then 3, so 150 pixels.
    // At 60 dpi it rounds to 0 and the banner has no height.
    return std::round(Screen::Dpi() / 160.0f) * BANNER_HEIGHT;
}

void HouseAdNetwork::Post(std::function<void()> notify) {
    posted.push_back(std::move(notify));
}

void HouseAdNetwork::RunPosted() {
    // Notifications may post more; those wait for the next frame.
    std::vector<std::function<void()>> due;
    // Swapping also keeps the loop off `posted`, whose iterators would become invalid if a
    // notification added to it.
    due.swap(posted);
    for (const auto& notify : due) {
        notify();
    }
}

void HouseAdNetwork::Update() {
    scaler->matchWidthOrHeight =
        Screen::Width() > Screen::Height() ? MATCH_LANDSCAPE : MATCH_PORTRAIT;
    // Read before the notifications run, so a press cannot close an advert that one of them opens
    // in this same frame.
    AnswerBackKey();
    RunPosted();
    const float now = Time::RealtimeSinceStartup();
    if (!paused) {
        AdvanceLoads(now);
        // Must be unscaled: HoldGameClock sets the time scale to 0 while a full-screen advert is
        // up, and a scaled step would freeze its countdown.
        const float dt = Time::UnscaledDeltaTime();
        UpdateInterstitial(dt);
        UpdateRewardedVideo(dt);
    }
    UpdateBanner();
}

void HouseAdNetwork::AnswerBackKey() {
    if (Showing() == EShowing::Nothing || !Input::BackKeyDown()) {
        return;
    }
    // The advert's own, as on a phone: it goes no further, and closes the advert only where its
    // close button could be tapped.
    Input::UseBackKey();
    if (InterstitialClose() != nullptr) {
        CloseInterstitial(false);
    } else if (video) {
        CloseRewardedVideo();
    }
}

void HouseAdNetwork::OnDestroy() {
    // If the network goes away with an advert still up, the game would otherwise stay stopped.
    HoldGameClock(false);
}

// Each state is changed before its event is announced, so a listener that calls straight back, for
// instance to show the interstitial just loaded, meets the new state. After no fill only the video
// tries again by itself.
void HouseAdNetwork::AdvanceLoads(float now) {
    if (interstitialLoad == ELoad::Loading && now >= interstitialDoneAt) {
        interstitialLoad = settings.fill ? ELoad::Loaded : ELoad::Empty;
        if (settings.fill) {
            OnInterstitialAdReady.Announce();
        } else {
            OnInterstitialAdLoadFailed.Announce(Error(ERROR_NO_FILL, "no fill"));
        }
    }
    if (videoLoad == ELoad::Loading && now >= videoDoneAt) {
        if (settings.fill) {
            videoLoad = ELoad::Loaded;
            OnRewardedVideoAvailabilityChanged.Announce(true);
        } else {
            // Looked for again later; meanwhile no video is available.
            StartVideoLoad(now, VIDEO_RETRY_SECONDS);
            OnRewardedVideoAvailabilityChanged.Announce(false);
        }
    }
    if (bannerLoad == ELoad::Loading && now >= bannerDoneAt) {
        bannerLoad = settings.fill ? ELoad::Loaded : ELoad::Empty;
        if (settings.fill) {
            ShowLoadedBanner();
        } else {
            OnBannerAdLoadFailed.Announce(Error(ERROR_NO_FILL, "no fill"));
        }
    }
}

void HouseAdNetwork::StartVideoLoad(float now, float delay) {
    videoLoad = ELoad::Loading;
    videoDoneAt = now + delay;
}

const HouseAdCreative& HouseAdNetwork::NextCreative() {
    // Its themeId keeps the default -1, so a click on a banner made from it opens no theme.
    static const HouseAdCreative plain{"New pictures", "", {}};
    if (settings.creatives.empty()) {
        return plain;
    }
    // All advert kinds draw from one counter. With three creatives the picks run 0, 1, 2, 0 and so
    // on, whichever kind asks.
    const HouseAdCreative& creative = settings.creatives[nextCreative % settings.creatives.size()];
    ++nextCreative;
    return creative;
}

std::optional<Sprite> HouseAdNetwork::Image(const std::string& path) {
    // A file still to come (the web page's later content) is looked for again next time.
    if (!Resources::Exists(path)) {
        return std::nullopt;
    }
    auto found = images.find(path);
    if (found == images.end()) {
        // Stays empty when the load throws, and is stored like that too, so a broken file is tried
        // and warned about once rather than on every frame of a video.
        std::optional<Sprite> sprite;
        try {
            sprite.emplace(TextureLoader::Load(path));
        } catch (const AssetError& error) {
            LogWarning("house ads: ", error.what());
        }
        found = images.emplace(path, std::move(sprite)).first;
    }
    return found->second;
}

void HouseAdNetwork::ReportImpression(const char* unit) {
    // For the unit "banner" the third value is "house_banner". The event receives a pointer to
    // this local, so a listener must copy what it wants to keep.
    const AdImpression impression{NETWORK_NAME, unit, std::string("house_") + unit, 0.0};
    OnImpressionSuccess.Announce(&impression);
}

void HouseAdNetwork::OpenInterstitial() {
    interstitial =
        HouseAdViews::BuildInterstitial(canvas->GetTransform(), NextCreative(),
                                        [this](const std::string& path) { return Image(path); });
    interstitialShownFor = 0.0f;
    interstitial->close->onClick.Add([this] { CloseInterstitial(false); });
    interstitial->action->onClick.Add([this] { CloseInterstitial(true); });
    // A step of zero sets the card's size, the timer text and the close button at once; with no
    // close delay the button is up from the start.
    UpdateInterstitial(0.0f);
    HoldGameClock(true);
    Post([this] {
        OnInterstitialAdOpened.Announce();
        OnInterstitialAdShowSucceeded.Announce();
        ReportImpression("interstitial");
    });
}

void HouseAdNetwork::CloseInterstitial(bool clicked) {
    // Its button leaves the advert at any time, as a tap on a real one would.
    if (!interstitial) {
        return;
    }
    GetWorld().Destroy(interstitial->root);
    // The view is dropped and the clock released before the events go out, so a listener may show
    // the next advert from inside them. A click is announced before the close.
    interstitial.reset();
    HoldGameClock(false);
    if (clicked) {
        OnInterstitialAdClicked.Announce();
    }
    OnInterstitialAdClosed.Announce();
}

void HouseAdNetwork::UpdateInterstitial(float dt) {
    if (!interstitial) {
        return;
    }
    interstitialShownFor += dt;
    HouseAdViews::FitCard(*interstitial->card, canvas->Size().x, canvas->Size().y);
    // With a delay of 3 seconds, 1.2 seconds after opening 1.8 are left and the timer reads "2";
    // from 3.0 on the close button takes its place.
    const float left = settings.closeDelaySeconds - interstitialShownFor;
    const bool closable = left <= 0.0f;
    interstitial->close->GetGameObject().SetActive(closable);
    // The text's parent is the disc behind it, so switching the parent hides both.
    interstitial->closeTimer->GetTransform().Parent()->GetGameObject().SetActive(!closable);
    interstitial->closeTimer->SetText(Seconds(left));
}

void HouseAdNetwork::OpenRewardedVideo(const std::string& placement) {
    // Kept as a copy, because UpdateRewardedVideo reads its pictures for as long as the video
    // plays.
    videoCreative = NextCreative();
    video =
        HouseAdViews::BuildRewardedVideo(canvas->GetTransform(), videoCreative,
                                         [this](const std::string& path) { return Image(path); });
    videoPlacement = placement;
    videoPlayed = 0.0f;
    videoPaid = false;
    // Both buttons only close. The reward is announced by UpdateRewardedVideo when the countdown
    // ends, so closing never pays.
    video->close->onClick.Add([this] { CloseRewardedVideo(); });
    video->finish->onClick.Add([this] { CloseRewardedVideo(); });
    UpdateRewardedVideo(0.0f);
    HoldGameClock(true);
    // Shown is seen, whether it is watched to the end or closed early.
    Post([this] {
        OnRewardedVideoAdOpened.Announce();
        OnRewardedVideoAdStarted.Announce();
        ReportImpression("rewarded_video");
    });
}

void HouseAdNetwork::CloseRewardedVideo() {
    if (!video) {
        return;
    }
    GetWorld().Destroy(video->root);
    video.reset();
    HoldGameClock(false);
    // The next video starts loading only now; from the show until this load ends none is
    // available.
    StartVideoLoad(Time::RealtimeSinceStartup(), settings.loadSeconds);
    OnRewardedVideoAdClosed.Announce();
}

void HouseAdNetwork::UpdateRewardedVideo(float dt) {
    if (!video) {
        return;
    }
    HouseAdViews::FitCard(*video->card, canvas->Size().x, canvas->Size().y);
    // Once paid, only the card's size is still followed. Without this return the reward would be
    // announced again every frame.
    if (videoPaid) {
        return;
    }
    // Capped at the full length, so `left` ends at exactly 0 and the bar at exactly 1, however
    // long the last frame was.
    videoPlayed = std::min(videoPlayed + dt, settings.videoSeconds);
    const float left = settings.videoSeconds - videoPlayed;
    video->countdown->SetText("Reward in " + Seconds(left));
    video->progress->SetValueWithoutNotify(
        settings.videoSeconds > 0.0f ? videoPlayed / settings.videoSeconds : 1.0f);
    // One picture after another, each growing slowly, over the drifting card art.
    const float phase = std::fmod(videoPlayed, VIDEO_PICTURE_SECONDS) / VIDEO_PICTURE_SECONDS;
    const std::vector<std::string>& pictures = videoCreative.pictures;
    if (!pictures.empty()) {
        // At 3.5 seconds, 3.5 / 1.6 gives picture 2, which with only two pictures wraps round to
        // the first. The phase is then 0.3 / 1.6, about 0.19, for a scale of about 1.015. A
        // picture that cannot be loaded leaves the one before it up.
        const auto shown = static_cast<std::size_t>(videoPlayed / VIDEO_PICTURE_SECONDS);
        if (std::optional<Sprite> sprite = Image(pictures[shown % pictures.size()])) {
            video->picture->sprite = std::move(sprite);
        }
    }
    video->frame->GetTransform().SetLocalScale(glm::vec3(1.0f + VIDEO_ZOOM * phase));
    // The art grows once over the whole video, by half the zoom: from 1.0 to 1.04. The lower bound
    // avoids dividing by zero for a video of no length.
    video->art->GetTransform().SetLocalScale(
        glm::vec3(1.0f + 0.5f * VIDEO_ZOOM * videoPlayed / std::max(settings.videoSeconds, 0.01f)));
    if (left > 0.0f) {
        return;
    }
    videoPaid = true;
    video->countdown->SetText("Reward earned");
    video->kicker->SetText(RewardedVideoView::ENDED);
    video->message->SetText(RewardedVideoView::EARNED);
    video->earned->SetActive(true);
    OnRewardedVideoAdEnded.Announce();
    OnRewardedVideoAdRewarded.Announce(videoPlacement);
}

void HouseAdNetwork::ShowLoadedBanner() {
    if (banner) {
        GetWorld().Destroy(banner->root);
    }
    const HouseAdCreative& creative = NextCreative();
    banner = HouseAdViews::BuildBanner(canvas->GetTransform(), creative,
                                       [this](const std::string& path) { return Image(path); });
    // The theme id is copied into the handler, since the local reference is gone by the time of a
    // tap.
    banner->body->onClick.Add([this, promoted = creative.themeId] {
        OnBannerAdClicked.Announce();
        if (settings.openTheme && promoted >= 0) {
            settings.openTheme(promoted);
        }
    });
    bannerSeen = false;
    OnBannerAdLoaded.Announce();
    // Runs after the loaded event, so a listener that hides the banner there keeps it off screen
    // and no impression is reported.
    UpdateBanner();
}

void HouseAdNetwork::UpdateBanner() {
    if (!banner) {
        return;
    }
    const float pixels = BannerPixels();
    banner->root->SetActive(!bannerHidden && pixels > 0.0f);
    // A banner too small to draw (below 80 dpi) is not seen; it counts once it first shows.
    if (banner->root->ActiveSelf() && !bannerSeen) {
        bannerSeen = true;
        ReportImpression("banner");
    }
    // Turns screen pixels into canvas units: 150 pixels at a scale factor of 2 are 75 units.
    const float units = pixels / std::max(canvas->ScaleFactor(), 0.0001f);
    HouseAdViews::FitBanner(*banner, units, canvas->Size().x);
}

void HouseAdNetwork::HoldGameClock(bool hold) {
    // A negative heldTimeScale means the clock is not held, so repeated calls in either direction
    // change nothing. The scale found is put back as it was, even when the game had already set it
    // to 0.
    if (hold && heldTimeScale < 0.0f) {
        heldTimeScale = Time::TimeScale();
        Time::SetTimeScale(0.0f);
    } else if (!hold && heldTimeScale >= 0.0f) {
        Time::SetTimeScale(heldTimeScale);
        heldTimeScale = -1.0f;
    }
}

}  // namespace vistaloom
