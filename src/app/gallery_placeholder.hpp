// The menu screen until the full gallery comes: a title, "Continue" (the picture after a won one,
// or the unsolved one that was left) and one row per unlocked theme with its finished count; a row
// starts the theme's first picture not finished yet (its first picture when all are). Rows are
// rebuilt each time the screen is shown, so counts are current.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/menu_screen.hpp"

namespace vistaloom {

class AudioClip;
class AudioSource;
class GameObject;

class GalleryPlaceholder : public Component, public MenuScreen {
public:
    // The object the rows are stacked in (set by the builder).
    GameObject* list = nullptr;
    // What every row's click plays on, and the clip (set by the builder; null: silent).
    AudioSource* clickSource = nullptr;
    std::shared_ptr<const AudioClip> clickSound;

    void SetShown(bool shown) override;
    // Rebuilds the rows from the Game controller's catalogue and record.
    void Refresh();
    // The picture a theme row starts: the first not finished, else the first.
    static int FirstPictureToPlay(int themeId);

private:
    // Adds a row button with the shared click.
    Button& AddRow(const std::string& name, const std::string& label, EButtonStyle style);

    std::vector<GameObject*> rows;
};

}  // namespace vistaloom
