/*
 * Plays the headless game scene with the built-in player and checks both the lines it reports and
 * the progress the game records. Three tests go through Autoplay, which adds a bot to the current
 * world, steps frames until its wins are reached and returns its win lines. The gallery test sets
 * up its own bot because it has to look at the scene around each frame. The fixture holds the
 * preferences, so they outlast the world that Launch replaces, and a later launch in the same test
 * carries on from the earlier wins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/game_session.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "progress/preference_keys.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom::testing {
namespace {

class AutoplayTest : public GameSession {};

TEST_F(AutoplayTest, TheBuiltInPlayerWinsTheLessonsAndTheNextPictureInOrderAndALaunchResumes) {
    Launch();
    const std::string lines = Autoplay(4, 120.0f);

    // Text that does not fit the pattern is skipped by the iterator, so a malformed win line shows
    // up as a missing picture in the list comparison.
    const std::regex line(R"(won theme=(\d+) picture=(\d+) seconds=(\d+\.\d\d)\n)");
    std::vector<int> pictures;
    for (auto it = std::sregex_iterator(lines.begin(), lines.end(), line);
         it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1], "0");
        pictures.push_back(std::stoi((*it)[2]));
        const float seconds = std::stof((*it)[3]);
        EXPECT_GT(seconds, 0.8f) << "not before the intro is over";
        EXPECT_LT(seconds, 30.0f);
    }
    EXPECT_EQ(pictures, (std::vector<int>{0, 1, 2, 3})) << lines;
    EXPECT_EQ(Game::instance->PlayerData().finishedCount, 4);

    // The next launch on the same record resumes after the last win, in free play.
    Launch();
    const Game& game = *Game::instance;
    EXPECT_EQ(game.CurrentThemeId(), 0);
    // Picture ids count from 0: wins of 0 to 3 leave picture 4 as the next one.
    EXPECT_EQ(game.CurrentPictureId(), 4);
    EXPECT_EQ(scene.playerInputs->Mode(), EInputsMode::Normal);
    EXPECT_EQ(game.PlayerData().finishedCount, 4);
    EXPECT_EQ(game.PlayerData().playerStats.LevelsPlayedCount(), 4);
}

TEST_F(AutoplayTest, EveryLessonReplayedAfterItsWinIsWonAgainUnderItsLock) {
    Launch();
    Game& game = *Game::instance;
    for (int lesson = 0; lesson < 3; ++lesson) {
        SCOPED_TRACE(lesson);
        ASSERT_EQ(game.CurrentPictureId(), lesson);
        // Read before the win, so each replay is compared with the mode the lesson first started
        // in.
        const EInputsMode mode = scene.playerInputs->Mode();
        Autoplay(1, 30.0f);
        // Replays of the won lesson, as its win panel's restart button asks for them.
        for (int replay = 0; replay < 3; ++replay) {
            game.RestartArtwork();
            EXPECT_EQ(scene.playerInputs->Mode(), mode);
            Autoplay(1, 30.0f);
        }
        // Moves on only after the replays; the assertion at the top of the loop relies on this
        // single step.
        game.Next();
    }
    EXPECT_EQ(scene.playerInputs->Mode(), EInputsMode::Normal);
}

TEST_F(AutoplayTest, TheBuiltInPlayerWinsAtTheSlowestAndFastestTurningSensitivity) {
    for (const float sensitivity : {0.5f, 2.0f}) {
        SCOPED_TRACE(sensitivity);
        platform.preferences.SetFloat(PreferenceKeys::TURN_SENSITIVITY, sensitivity);
        Launch();
        ASSERT_EQ(scene.playerInputs->turnSensitivity, sensitivity);
        // Autoplay itself fails the test when the player does not reach its wins in time.
        Autoplay(2, 60.0f);
        // Both passes share one record: two wins at 0.5 give 2, and two more at 2.0 give 4.
        EXPECT_EQ(Game::instance->PlayerData().finishedCount, sensitivity < 1.0f ? 2 : 4);
    }
}

TEST_F(AutoplayTest, EveryFourthFreePictureIsStartedFromTheGalleryInTheSameOrder) {
    Launch();
    AutoplayBot& bot = world->CreateGameObject("Autoplay").AddComponent<AutoplayBot>();
    bot.playerInputs = scene.playerInputs;
    bot.nextButton = scene.hud.buttonNext->button;
    bot.galleryButton = scene.hud.galleryButton;
    bot.gallery = scene.gallery.menu;
    bot.galleryList = scene.gallery.scroll;
    bot.winsToPlay = 8;
    bool done = false;
    bot.quit = [&done] { done = true; };
    std::vector<std::string> shots;
    bot.screenshot = [&shots](const std::string& name) { shots.push_back(name); };
    std::ostringstream lines;
    bot.output = &lines;
    std::vector<int> startedFromGallery;
    for (int frame = 0; !done && frame < static_cast<int>(240.0f / FRAME); ++frame) {
        // Sampled before the frame and again after it: a change from shown to hidden means a
        // picture was started from the gallery during that frame.
        const bool inGallery = scene.gallery.menu->GetGameObject().ActiveSelf();
        world->Frame(FRAME);
        if (inGallery && !scene.gallery.menu->GetGameObject().ActiveSelf()) {
            startedFromGallery.push_back(Game::instance->CurrentPictureId());
        }
    }
    ASSERT_TRUE(done) << lines.str();

    std::string expected;
    for (int picture = 0; picture < 8; ++picture) {
        expected += "won theme=0 picture=" + std::to_string(picture);
    }
    std::string seen;
    const std::string text = lines.str();
    const std::regex line(R"(won theme=(\d+) picture=(\d+) seconds=\d+\.\d\d\n)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
         it != std::sregex_iterator(); ++it) {
        // The seconds are left out because they are not fixed in advance; only order and ids are
        // compared.
        seen += "won theme=" + (*it)[1].str() + " picture=" + (*it)[2].str();
    }
    EXPECT_EQ(seen, expected);
    // Four pictures past the lessons (3 to 6) are won; the eighth picture comes from the gallery.
    EXPECT_EQ(startedFromGallery, std::vector<int>{7});
    // Counts names made of three characters and the 12 of "-gallery.png", 15 in all. The size is
    // tested first, so compare never starts beyond the end of a short name.
    const auto galleries = std::count_if(shots.begin(), shots.end(), [](const std::string& name) {
        return name.size() == 15 && name.compare(3, 12, "-gallery.png") == 0;
    });
    EXPECT_EQ(galleries, 1);
}

}  // namespace
}  // namespace vistaloom::testing
