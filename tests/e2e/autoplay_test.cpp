#include <gtest/gtest.h>

#include <regex>

#include "e2e/game_session.hpp"
#include "game/game.hpp"
#include "puzzle/player_inputs.hpp"

namespace vistaloom::testing {
namespace {

class AutoplayTest : public GameSession {};

TEST_F(AutoplayTest, TheBuiltInPlayerWinsTheLessonsAndTheNextPictureInOrderAndALaunchResumes) {
    Launch();
    const std::string lines = Autoplay(4, 120.0f);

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
        const EInputsMode mode = scene.playerInputs->Mode();
        Autoplay(1, 30.0f);
        // Replays of the won lesson, as its win panel's restart button asks for them.
        for (int replay = 0; replay < 3; ++replay) {
            game.RestartArtwork();
            EXPECT_EQ(scene.playerInputs->Mode(), mode);
            Autoplay(1, 30.0f);
        }
        game.Next();
    }
    EXPECT_EQ(scene.playerInputs->Mode(), EInputsMode::Normal);
}

}  // namespace
}  // namespace vistaloom::testing
