// The menu screen until the full gallery comes: a title, "Continue" (the picture after a won one,
// or the unsolved one that was left) and one row per unlocked theme with its finished count; a row
// starts the theme's first picture not finished yet (its first picture when all are). Rows are
// rebuilt each time the screen is shown, so counts are current.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "game/menu_screen.hpp"

namespace vistaloom {

class GameObject;

class GalleryPlaceholder : public Component, public MenuScreen {
public:
    // The object the rows are stacked in (set by the builder).
    GameObject* list = nullptr;

    void SetShown(bool shown) override;
    // Rebuilds the rows from the Game controller's catalogue and record.
    void Refresh();
    // The picture a theme row starts: the first not finished, else the first.
    static int FirstPictureToPlay(int themeId);

private:
    std::vector<GameObject*> rows;
};

}  // namespace vistaloom
