// The house adverts as screens of the UI toolkit, built under the overlay canvas: the full-screen
// interstitial card, the rewarded "video" (an animated card with a countdown) and the bottom
// banner strip. They only build and lay out; HouseAdNetwork decides when they show and what a tap
// means.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/render/sprite.hpp"
#include "platform/house_ad_creative.hpp"

namespace vistaloom {

class Button;
class GameObject;
class RectTransform;
class Slider;
class Transform;
class UiImage;
class UiText;

// Finds a picture by resource path; null when it cannot be loaded.
using HouseAdImages = std::function<std::optional<Sprite>(const std::string& path)>;

struct InterstitialView {
    // Leaves the advert for the game. Between two pictures leaving for anywhere else would break
    // the player's flow, so it says what it does.
    static constexpr const char* ACTION = "Continue";

    GameObject* root = nullptr;
    RectTransform* card = nullptr;
    Button* close = nullptr;       // hidden until the close delay has passed
    UiText* closeTimer = nullptr;  // the seconds left before close appears
    Button* action = nullptr;      // ACTION
};

struct RewardedVideoView {
    // The message under the title while the video plays, and once it has paid.
    static constexpr const char* WATCHING = "Watch to the end to earn your reward";
    static constexpr const char* EARNED = "Well watched! Your reward is ready";
    // The line above the title while it plays, and once it has ended.
    static constexpr const char* PLAYING = "NOW PLAYING";
    static constexpr const char* ENDED = "VIDEO ENDED";

    GameObject* root = nullptr;
    RectTransform* card = nullptr;
    RectTransform* art = nullptr;    // the moving picture strip of the "video"
    RectTransform* frame = nullptr;  // the framed picture in the middle, which grows
    UiImage* picture = nullptr;
    Button* close = nullptr;  // always there: early, it forfeits the reward
    UiText* countdown = nullptr;
    UiText* kicker = nullptr;
    UiText* message = nullptr;
    Slider* progress = nullptr;
    GameObject* earned = nullptr;  // shown once the reward is earned, with `finish`
    Button* finish = nullptr;
};

struct BannerView {
    GameObject* root = nullptr;
    RectTransform* strip = nullptr;
    RectTransform* content = nullptr;
    UiText* title = nullptr;
    UiText* caption = nullptr;
    UiText* action = nullptr;
    UiText* tag = nullptr;
    Button* body = nullptr;
};

class HouseAdViews {
public:
    static InterstitialView BuildInterstitial(Transform& canvas, const HouseAdCreative& creative,
                                              const HouseAdImages& images);
    static RewardedVideoView BuildRewardedVideo(Transform& canvas, const HouseAdCreative& creative,
                                                const HouseAdImages& images);
    static BannerView BuildBanner(Transform& canvas, const HouseAdCreative& creative,
                                  const HouseAdImages& images);

    // Fits a full-screen advert's card to a canvas of `canvasSize` units, portrait or landscape.
    static void FitCard(RectTransform& card, float canvasWidth, float canvasHeight);
    // Sizes the banner strip to `height` canvas units on a canvas `canvasWidth` wide.
    static void FitBanner(const BannerView& banner, float height, float canvasWidth);
};

}  // namespace vistaloom
