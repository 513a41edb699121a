// The ads facade on a scripted network in a stepped world: the clock is real time as the stepped
// frames add it up, so pauses are measured to the frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ads/ads.hpp"
#include "ads/banner_ad.hpp"
#include "ads/interstitial_ad.hpp"
#include "ads/rewarded_video_ad.hpp"
#include "analytics/analytics_wrapper.hpp"
#include "content/remote_config.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "platform/fake_ad_network.hpp"
#include "platform/fake_analytics_client.hpp"

namespace vistaloom::testing {

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.1f;
    static constexpr const char* APP_KEY = "7e3f9a12";

    AdsFixture() {
        AnalyticsWrapper::Init(&analytics, 251);
        RemoteConfig::remoteConfig = RemoteConfigRecord();
    }
    ~AdsFixture() override {
        world.reset();
        AnalyticsWrapper::Init(nullptr, 0);
        RemoteConfig::remoteConfig = RemoteConfigRecord();
    }

    // Creates the facade, initialises it and runs the frame that activates its components.
    void StartAds() {
        Ads& facade = world->CreateGameObject("Ads").AddComponent<Ads>();
        facade.network = &network;
        facade.appKey = APP_KEY;
        ads = &facade;
        ads->Init();
        world->Frame(FRAME);
    }

    // Runs frames until `seconds` of real time have passed (to the frame).
    void Run(float seconds) {
        const float until = Time::RealtimeSinceStartup() + seconds - FRAME * 0.5f;
        while (Time::RealtimeSinceStartup() < until) {
            world->Frame(FRAME);
        }
    }

    FakeAnalyticsClient analytics;
    FakeAdNetwork network;
    std::unique_ptr<World> world = std::make_unique<World>();
    Ads* ads = nullptr;
};

}  // namespace vistaloom::testing
