#include "gallery/gallery_focus.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"

namespace vistaloom {

void GalleryFocus::OnEnable() {
    const Game* game = Game::instance;
    if (gallery == nullptr || list == nullptr || game == nullptr ||
        game->CurrentThemeConfig() == nullptr) {
        return;
    }
    const ThemeConfig* theme = game->CurrentThemeConfig();
    if (runtime.theme == theme && runtime.pictureId == game->CurrentPictureId() &&
        runtime.daily == game->CameFromDailyPicture()) {
        return;
    }
    if (game->CameFromDailyPicture()) {
        // Back from the daily picture: its card, at the top, shows the day won.
        runtime.theme = theme;
        runtime.pictureId = game->CurrentPictureId();
        runtime.daily = true;
        list->ScrollTo(0.0f);
        return;
    }
    const LevelButton* button =
        gallery->ButtonOf(MenuUI::PictureKey(theme->themeName, game->CurrentPictureId()));
    if (button == nullptr) {
        return;
    }
    runtime.theme = theme;
    runtime.pictureId = game->CurrentPictureId();
    runtime.daily = false;
    ScrollToTop(button->GetGameObject());
}

void GalleryFocus::Update() {
    if (Game* game = Game::instance) {
        if (const std::optional<int> themeId = game->TakeThemeToShow()) {
            ShowTheme(*themeId);
        }
    }
}

void GalleryFocus::ShowTheme(int themeId) {
    const Game& game = *Game::instance;
    if (gallery == nullptr || list == nullptr || game.sortedThemeConfigs == nullptr) {
        return;
    }
    const ThemeConfig& theme = (*game.sortedThemeConfigs)[static_cast<std::size_t>(themeId)];
    const LevelButton* first = gallery->ButtonOf(MenuUI::PictureKey(theme.themeName, 0));
    if (first == nullptr) {
        return;
    }
    // The row of the theme's first picture, then back over what opens the theme: everything
    // between the previous theme's last row and this one.
    const Transform* row = &first->GetTransform();
    while (row->Parent() != nullptr && row->Parent() != &list->content->GetTransform()) {
        row = row->Parent();
    }
    const Transform& content = list->content->GetTransform();
    std::size_t opening = row->GetSiblingIndex();
    while (
        opening > 0 &&
        content.GetChild(opening - 1)->GetGameObject().GetComponentInChildren<LevelButton>(true) ==
            nullptr) {
        --opening;
    }
    ScrollToTop(content.GetChild(opening)->GetGameObject());
}

void GalleryFocus::ScrollToTop(GameObject& item) {
    // Rows built at this showing have no place yet: lay out before measuring, so the first frame
    // drawn is already in place.
    Canvas::LayoutAll(GetWorld());
    // How far the item's top lies below the content's top, whatever the list's offset.
    const float below = list->content->Rect().max.y - RectTransform::Of(item).Rect().max.y;
    list->ScrollTo(below - TOP_MARGIN);
}

void GalleryFocus::OnCloned(const CloneMap& map) {
    gallery = map.Remap(gallery);
    list = map.Remap(list);
}

}  // namespace vistaloom
