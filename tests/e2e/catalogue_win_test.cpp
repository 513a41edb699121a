// Every picture of the built catalogue, photographs and clip art, is cut, played and won by the
// built-in player in the whole game scene, as a player who picks it in the gallery would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/game_session.hpp"
#include "game/game.hpp"

namespace vistaloom::testing {
namespace {

class CatalogueWinTest : public GameSession {};

TEST_F(CatalogueWinTest, TheBuiltInPlayerWinsEveryPictureOfTheCatalogue) {
    StoreFirstThemeFinished(Game::LESSON_COUNT);
    Launch();
    Game& game = *Game::instance;
    const std::vector<ThemeConfig>& themes = Configs::SortedThemeConfigs();
    int won = 0;
    for (int themeId = 0; themeId < static_cast<int>(themes.size()); ++themeId) {
        const int pictures = static_cast<int>(themes[themeId].pictures.size());
        for (int pictureId = 0; pictureId < pictures; ++pictureId) {
            SCOPED_TRACE(themes[themeId].themeName + " / " +
                         themes[themeId].pictures[pictureId].template_.name);
            game.StartGame(themeId, pictureId);
            const std::string lines = Autoplay(1, 120.0f);
            const std::string expected = "won theme=" + std::to_string(themeId) +
                                         " picture=" + std::to_string(pictureId) + " ";
            EXPECT_NE(lines.find(expected), std::string::npos) << lines;
            won += lines.find(expected) != std::string::npos ? 1 : 0;
        }
    }
    // The lessons were finished before: each picture counts once, however often it is won.
    EXPECT_EQ(game.PlayerData().finishedCount, won);
}

}  // namespace
}  // namespace vistaloom::testing
