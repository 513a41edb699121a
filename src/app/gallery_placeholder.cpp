/*
 * Fills a menu list with buttons that resume or start a puzzle. Showing the screen discards the
 * old rows and builds new ones from the Game singleton's themes and player record, so hidden rows
 * are never kept up to date. Each click looks the singleton up again and decides then what to
 * start.
 */
#include "app/gallery_placeholder.hpp"

#include <string>

#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/game.hpp"

namespace vistaloom {

void GalleryPlaceholder::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
    if (shown) {
        Refresh();
    }
}

// Tests pictures in catalogue order: with 0 and 1 finished it returns 2. themeId must be a valid
// index into sortedThemeConfigs. An empty theme also yields 0, and Refresh makes no row for such a
// theme.
int GalleryPlaceholder::FirstPictureToPlay(int themeId) {
    const Game& game = *Game::instance;
    const ThemeConfig& theme = (*game.sortedThemeConfigs)[static_cast<std::size_t>(themeId)];
    for (int picture = 0; picture < static_cast<int>(theme.pictures.size()); ++picture) {
        if (!game.PlayerData().IsLevelFinished(theme.themeName, picture)) {
            return picture;
        }
    }
    return 0;
}

Button& GalleryPlaceholder::AddRow(const std::string& name, const std::string& label,
                                   EButtonStyle style) {
    Button& row = UiBuilder::CreateButton(list->GetTransform(), name, label, style);
    row.clickSource = clickSource;
    row.clickSound = clickSound;
    rows.push_back(&row.GetGameObject());
    return row;
}

void GalleryPlaceholder::Refresh() {
    for (GameObject* row : rows) {
        GetWorld().Destroy(row);
    }
    // Old rows go before the null check, so a refresh without a list or a Game leaves no pointers
    // that the next one would destroy again.
    rows.clear();
    if (list == nullptr || Game::instance == nullptr) {
        return;
    }
    Button& resume = AddRow("Continue", "Continue", EButtonStyle::Primary);
    resume.onClick.Add([] {
        // A won picture continues with the one after it; one left unsolved starts again.
        Game& game = *Game::instance;
        const ThemeConfig* theme = game.CurrentThemeConfig();
        if (theme != nullptr &&
            game.PlayerData().IsLevelFinished(theme->themeName, game.CurrentPictureId())) {
            game.Next();
        } else {
            game.StartGame(game.CurrentThemeId(), game.CurrentPictureId());
        }
    });

    const Game& game = *Game::instance;
    const auto& themes = *game.sortedThemeConfigs;
    for (int themeId = 0; themeId < static_cast<int>(themes.size()); ++themeId) {
        const ThemeConfig& theme = themes[static_cast<std::size_t>(themeId)];
        if (!game.PlayerData().IsThemeUnlocked(theme.themeName) || theme.pictures.empty()) {
            continue;
        }
        const auto found = game.PlayerData().themesToLevels.find(theme.themeName);
        const std::size_t finished =
            found != game.PlayerData().themesToLevels.end() ? found->second.size() : 0;
        const std::string label = theme.themeName + "   " + std::to_string(finished) + " / " +
                                  std::to_string(theme.pictures.size());
        // themeId is captured by value because the loop variable is gone by the time of the click.
        AddRow(theme.themeName, label, EButtonStyle::Secondary).onClick.Add([themeId] {
            Game::instance->StartGame(themeId, FirstPictureToPlay(themeId));
        });
    }
}

}  // namespace vistaloom
