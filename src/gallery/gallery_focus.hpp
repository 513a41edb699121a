// Brings the player's place into view when the gallery is shown: the list scrolls so the row of
// the picture the Game controller is on sits at its top, with the pictures that follow below. It
// does so once per picture, so coming back from the settings screen keeps where the player had
// scrolled to. Coming back from the daily picture, the list opens at its top, on the daily card.
// A theme the Game controller was asked to show (ShowThemeInGallery) is brought into view with its
// header at the top, whenever the gallery is on screen.
// Put it on the gallery's screen object after the MenuUI, so the list is built first.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class GameObject;
class MenuUI;
class ScrollRect;

class GalleryFocus : public Cloneable<GalleryFocus> {
public:
    // Canvas units left above the focused row.
    static constexpr float TOP_MARGIN = 24.0f;

    // The gallery and its list (set in the scene).
    MenuUI* gallery = nullptr;
    ScrollRect* list = nullptr;

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

private:
    // Brings the header, widget or card that opens theme themeId to the top of the list.
    void ShowTheme(int themeId);
    // Scrolls the list so `item`, a child of the list's content, sits TOP_MARGIN below its top.
    void ScrollToTop(GameObject& item);

    struct Runtime {
        // The picture last brought into view.
        const void* theme = nullptr;
        int pictureId = -1;
        bool daily = false;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
