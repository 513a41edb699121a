// The test platform: PlatformServices filled with doubles a test can read back or steer. It has
// no web (so no remote tuning and an offline connectivity check; the day comes from its fixed
// clock) and leaves toasts and sound to the scene and the engine. It outlives the worlds of a test,
// as a device outlives its scenes; Install makes its analytics the game's for as long as the
// returned installation lives.
#pragma once

#include <memory>

#include "app/platform_installation.hpp"
#include "engine/events/event.hpp"
#include "platform/device_clock.hpp"
#include "platform/fake_ad_network.hpp"
#include "platform/fake_analytics_client.hpp"
#include "platform/fake_browser.hpp"
#include "platform/fake_gallery_saver.hpp"
#include "platform/fake_image_picker.hpp"
#include "platform/fake_review_service.hpp"
#include "platform/fake_share_sheet.hpp"
#include "platform/fake_vibrator.hpp"
#include "platform/memory_preferences.hpp"
#include "platform/platform_services.hpp"

namespace vistaloom::testing {

struct TestPlatform {
    static constexpr int APP_VERSION = 1;

    MemoryPreferences preferences;
    FakeAnalyticsClient analytics;
    // Scripted adverts: nothing loads or shows until a test announces it.
    FakeAdNetwork adNetwork;
    FakeBrowser browser;
    // Review requests and launches complete at once.
    FakeReviewService review;
    // Shares and saves wait until a test answers them.
    FakeShareSheet shareSheet;
    FakeGallerySaver gallerySaver;
    // Image requests wait until a test answers them with a file or a cancel.
    FakeImagePicker imagePicker;
    // Keeps every buzz pattern.
    FakeVibrator vibrator;
    // Christmas Eve 2026, 10:00 in UTC, until a test moves it.
    FakeDeviceClock clock{1798106400};
    Event<bool> pauseChanged;
    int quitRequests = 0;

    // The list handed to the scene.
    PlatformServices Services() {
        PlatformServices services;
        services.preferences = &preferences;
        services.analytics = &analytics;
        services.quit = [this] { ++quitRequests; };
        services.pauseChanged = &pauseChanged;
        services.openAdNetwork = [this](World&) -> AdNetwork& { return adNetwork; };
        services.browser = &browser;
        services.openReview = [this](World&) -> ReviewService& { return review; };
        services.shareSheet = &shareSheet;
        services.gallerySaver = &gallerySaver;
        services.imagePicker = &imagePicker;
        services.vibrator = &vibrator;
        services.clock = &clock;
        return services;
    }

    std::unique_ptr<PlatformInstallation> Install() {
        return std::make_unique<PlatformInstallation>(Services(), APP_VERSION);
    }
};

}  // namespace vistaloom::testing
