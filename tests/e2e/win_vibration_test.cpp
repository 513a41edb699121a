// The buzz on a win: a device with a vibration motor buzzes once per win while the player's
// setting is on (it is by default) and not after it is switched off on the settings screen; a
// device without one shows no switch for it.
#include "hud/win_vibration.hpp"

#include <gtest/gtest.h>

#include "e2e/game_session.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "hud/settings_ui.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom::testing {
namespace {

class WinVibrationTest : public GameSession {
protected:
    void WinOnce() {
        PoseWon();
        for (int i = 0; i < 10; ++i) {
            world->Frame(FRAME);
        }
        ASSERT_TRUE(scene.playerInputs->IsWon());
    }
};

TEST_F(WinVibrationTest, AWinBuzzesOnceUntilThePlayerSwitchesItOff) {
    platform.preferences.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
    Launch();
    ASSERT_NE(scene.settings->vibrationOn, nullptr);
    EXPECT_TRUE(scene.settings->vibrationOn->IsOn()) << "on by default";
    WinOnce();
    EXPECT_EQ(platform.vibrator.played, (std::vector<std::vector<int>>{WinVibration::PATTERN}));

    Tap(scene.hud.settingsButton->GetGameObject());
    Tap(scene.settings->vibrationOn->GetGameObject());
    EXPECT_FALSE(scene.settings->vibrationOn->IsOn());
    Tap(scene.settings->backButton->GetGameObject());
    EXPECT_EQ(platform.preferences.GetInt(PreferenceKeys::VIBRATION), 0);
    Launch();
    EXPECT_FALSE(scene.settings->vibrationOn->IsOn());
    WinOnce();
    EXPECT_EQ(platform.vibrator.played.size(), 1u) << "no buzz once switched off";
}

TEST_F(WinVibrationTest, ADeviceWithoutAMotorOffersNoSwitch) {
    platform.preferences.SetInt(PreferenceKeys::TERMS_OF_SERVICE, Configs::termsOfUseVersion());
    world = std::make_unique<World>();
    GameSceneOptions options;
    options.platform = platform.Services();
    options.platform.vibrator = nullptr;
    options.themeConfigs = &Configs::themeConfigs();
    options.sortedThemeConfigs = &Configs::SortedThemeConfigs();
    options.termsOfUseVersion = Configs::termsOfUseVersion();
    scene = GameScene::Build(*world, options);
    world->Frame(FRAME);
    EXPECT_EQ(scene.settings->vibrationOn, nullptr);
    WinOnce();
    EXPECT_TRUE(platform.vibrator.played.empty());
}

}  // namespace
}  // namespace vistaloom::testing
