// Everything the game asks of the device it runs on, in one list: the porting checklist. Each
// platform fills one before it builds the scene: the desktop and headless runs (app/run_game),
// the test platform (tests/e2e/test_platform.hpp) and the web build (app/web/main). The pointers
// are not owned; what they point to outlives every scene the run builds. An entry left empty means
// the device goes without and the game carries on as each line says.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_device.hpp"
#include "engine/events/event.hpp"

namespace vistaloom {

class AdNetwork;
class AnalyticsClient;
class DeviceClock;
class Browser;
class GallerySaver;
class HttpClient;
class ImagePicker;
class Paths;
class Preferences;
class ReviewService;
class RemoteConfigClient;
class ShareSheet;
class Toast;
class Vibrator;
class World;

struct PlatformServices {
    // Saved data: the player's progress and settings. Required.
    Preferences* preferences = nullptr;
    // Where saved data, the log and caches live. Empty: nothing is written outside preferences.
    const Paths* paths = nullptr;
    // The device's clock and time zone (the daily picture's day when no server has told the
    // time). Empty: the system's.
    const DeviceClock* clock = nullptr;

    // Web requests: analytics delivery, remote tuning and the game's connectivity check.
    // Empty: nothing is sent and the game counts itself offline.
    HttpClient* http = nullptr;
    // Where analytics events go. Empty: they go nowhere.
    AnalyticsClient* analytics = nullptr;
    // Remote tuning. Empty: the game keeps its built-in values.
    RemoteConfigClient* remoteConfig = nullptr;

    // Adverts: the ad network of a new scene (it may draw in that world, and must outlive it).
    // Empty: no adverts, and no hint to buy.
    std::function<AdNetwork&(World&)> openAdNetwork;
    // The store's review prompt of a new scene (it may draw in that world, and must outlive
    // it). Empty: the game never asks for a review.
    std::function<ReviewService&(World&)> openReview;

    // Opens web pages (the legal pages, the store page) in the system's browser. Empty: those
    // buttons do nothing.
    Browser* browser = nullptr;
    // Hands a finished picture to the player's apps. Empty: the picture file is written to the
    // cache folder and the share reports failure.
    ShareSheet* shareSheet = nullptr;
    // Saves a picture into the device's photo gallery. Empty: saves fail.
    GallerySaver* gallerySaver = nullptr;
    // Lets the player choose an image file of their own for a new puzzle. Empty: the gallery
    // shows no "+" card (files dropped on the window still arrive as input).
    ImagePicker* imagePicker = nullptr;
    // The vibration motor, buzzed on a win while the player's setting is on. Empty: no
    // vibration, and the settings screen offers no switch for it.
    Vibrator* vibrator = nullptr;
    // Short messages over everything. Empty: the scene draws its own (OverlayToast).
    Toast* toast = nullptr;
    // Opens the sound output. Empty: the engine's own choice, the SDL mixer or else silence.
    std::function<std::unique_ptr<AudioDevice>()> openAudio;

    // Ends the app, as the system's back or close would. Empty: the app cannot quit itself.
    std::function<void()> quit;
    // Raised with true when the app goes to the background, false when it comes back. Empty:
    // the device never pauses the app.
    Event<bool>* pauseChanged = nullptr;

    // The device's own server, when it has one (the web page's site): the connectivity check
    // asks it first, as it may read the date of its own site's answers only. Empty: the
    // settings' addresses.
    std::string ownSiteAddress;

    // Content that arrives while the game runs (the web page's later parts): true while files
    // the catalogue names may still come. Empty: every file is there from the start.
    std::function<bool()> contentStillComing;
    // Told true while the game waits for a picture still to come (the device shows how far its
    // download is), false when the wait ends. Empty: nothing is shown.
    std::function<void(bool waiting)> showContentWait;
};

}  // namespace vistaloom
