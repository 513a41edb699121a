// The gallery over a Game controller (game/game_fixture.hpp): its templates are plain widgets
// with no art, its services recording doubles, so a test reads each button's state off its parts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "gallery/pack_ad_unlocker.hpp"
#include "gallery/theme_progress_unlocker.hpp"
#include "gallery/unlock_video.hpp"
#include "game/game_fixture.hpp"
#include "hud/hud_popups.hpp"
#include "platform/connectivity.hpp"
#include "platform/fake_toast.hpp"

namespace vistaloom::testing {

// Stands in for the video and leaves its ending to the test. Show only counts the call and keeps
// the callback, so nothing is decided until the test calls `pending` with true or false. A second
// Show replaces the callback of the first.
struct FakeUnlockVideo : UnlockVideo {
    int shown = 0;
    std::function<void(bool)> pending;
    void Show(std::function<void(bool)> onDone) override {
        ++shown;
        pending = std::move(onDone);
    }
};

// Popups without any widgets. A test sets `open` to pretend that one is showing, since nothing
// here sets it to true. CloseCurrentPopup counts every call, even with nothing open, and OpenQuit
// notes the visibility it was given. The callback of OpenHintExplanation is dropped and never
// runs.
struct FakeGalleryPopups : HudPopups {
    bool open = false;
    int closes = 0;
    std::vector<float> quits;
    bool HasCurrentPopup() const override { return open; }
    void CloseCurrentPopup() override {
        ++closes;
        open = false;
    }
    void OpenQuit(float visibility) override { quits.push_back(visibility); }
    void OpenHintExplanation(std::function<void()>) override {}
};

// Adds a hand-built gallery to the game fixture. A test describes its catalogue with Themes, calls
// LaunchWithGallery, then shows the gallery and reads the buttons through ButtonOf and StateOf.
// The helpers that use menuUi or content need LaunchWithGallery to have run.
class GalleryFixture : public GameFixture {
protected:
    // The catalogue with unlock counts and advert pictures on top of the entries.
    void Themes(const std::vector<ThemeEntry>& entries,
                const std::vector<std::pair<std::string, int>>& unlockCounts = {},
                const std::vector<std::pair<std::string, int>>& adPictures = {}) {
        Catalogue(entries);
        // The two lists hold their own ThemeConfig objects, so each change is made in both;
        // otherwise the same theme would differ between them. A name that matches no theme changes
        // nothing.
        for (std::vector<ThemeConfig>* list : {&themes, &sorted}) {
            for (ThemeConfig& theme : *list) {
                for (const auto& [name, count] : unlockCounts) {
                    if (theme.themeName == name) {
                        theme.unlockCount = count;
                    }
                }
                for (const auto& [name, picture] : adPictures) {
                    if (theme.themeName == name) {
                        // The number is an index into the theme's pictures and must exist there:
                        // {"Sea", 2} marks the third picture of "Sea" as unlocked by an advert.
                        theme.pictures[picture].unlockType = EPictureUnlockType::Ad;
                    }
                }
                theme.background = "card " + theme.themeName;
            }
        }
    }

    // Launches the controller, then builds the gallery (hidden, as the scene leaves it).
    void LaunchWithGallery() {
        AcceptTerms();
        Launch();
        GameObject& gallery = world->CreateGameObject("Gallery");
        gallery.SetActive(false);
        menuUi = &gallery.AddComponent<MenuUI>();
        content = &world->CreateGameObject("Content", &gallery.GetTransform()).GetTransform();
        GameObject& templates = world->CreateGameObject("Templates", &gallery.GetTransform());
        // Only the holder is switched off. That hides all templates below it, while each keeps its
        // own active flag, so a copy placed under the content does not inherit a hidden state from
        // the template.
        templates.SetActive(false);
        Transform& holder = templates.GetTransform();
        menuUi->duoTemplate = &world->CreateGameObject("Row", &holder);
        GameObject& header = world->CreateGameObject("Header", &holder);
        header.AddComponent<UiImage>();
        world->CreateGameObject("Name", &header.GetTransform()).AddComponent<UiText>();
        GameObject& progress = world->CreateGameObject("Progress", &holder);
        ThemeProgressUnlocker& widget = progress.AddComponent<ThemeProgressUnlocker>();
        widget.progressText =
            &world->CreateGameObject("Text", &progress.GetTransform()).AddComponent<UiText>();
        menuUi->themeProgressTemplate = &widget;
        GameObject& card = world->CreateGameObject("Card", &holder);
        PackAdUnlocker& unlocker = card.AddComponent<PackAdUnlocker>();
        unlocker.packName = &Part<UiText>(card, "Name");
        unlocker.countText = &Part<UiText>(card, "Count");
        unlocker.background = &Part<UiImage>(card, "Background");
        unlocker.watchButton = &Part<Button>(card, "Watch");
        menuUi->adUnlockerTemplate = &unlocker;
        menuUi->levelButton = &BuildButtonTemplate(holder);
        menuUi->themeNameTemplate = &header;
        menuUi->contentTransform = content;
        menuUi->popups = &popupsSeen;
        menuUi->video = &video;
        menuUi->toast = &toast;
        menuUi->connectivity = &connectivity;
        menuUi->loadSprite = [this](const std::string& path) -> std::optional<Sprite> {
            // Notes each path in the order of the requests, repeats included, and returns a sprite
            // without a texture, so no picture file is needed.
            loaded.push_back(path);
            return Sprite(nullptr, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
        };
        game->menuUi = menuUi;
        winListeners.clear();
        // The scene calls the gallery on every win after the controller's own listeners.
        winHandle = PlayerInputs::OnWin.Add([this] { menuUi->SetLevelAsFinished(); });
    }

    void TearDown() override {
        // OnWin is static and outlives this fixture, and the listener holds `this`. It must go
        // before the base tears down, or a win in a later test would call into a gallery that no
        // longer exists.
        PlayerInputs::OnWin.Remove(winHandle);
        GameFixture::TearDown();
    }

    // The frame after the switch gives the gallery's components a turn before the test looks at
    // them. HideGallery does the same.
    void ShowGallery() {
        menuUi->SetShown(true);
        world->Frame(FRAME);
    }
    void HideGallery() {
        menuUi->SetShown(false);
        world->Frame(FRAME);
    }

    // The picture must have a button by the time of the call. A failed lookup names the theme and
    // picture run together, such as "Sea2".
    LevelButton& ButtonOf(const std::string& theme, int picture) {
        LevelButton* button = menuUi->ButtonOf(MenuUI::PictureKey(theme, picture));
        EXPECT_NE(button, nullptr) << theme << picture;
        return *button;
    }

    // "finished", "open", "open+badge" or "locked": what the button shows and whether it taps.
    static std::string StateOf(const LevelButton& button) {
        // Reads each part's own active flag, not whether its parents are shown, so the answer is
        // the same while the gallery is hidden. Mixed states get names of their own so that they
        // fail a comparison: a disabled button that still shows its number or badge is "locked?",
        // and an enabled one showing both icon and number is "unexpected".
        const bool icon = button.icon->GetGameObject().ActiveSelf();
        const bool number = button.levelNumber->GetGameObject().ActiveSelf();
        const bool badge = button.prerequisiteIcon->GetGameObject().ActiveSelf();
        if (!button.Enabled()) {
            return std::string("locked") + (number || badge ? "?" : "");
        }
        if (icon && !number && !badge) {
            return "finished";
        }
        if (!icon && number) {
            return badge ? "open+badge" : "open";
        }
        return "unexpected";
    }

    // The names of the content's children, in order.
    std::vector<std::string> ContentNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            const GameObject& child = content->GetChild(i)->GetGameObject();
            // An object marked for destruction can still be among the children, so it is left out
            // here and in InContent. Without this, rows being replaced would be listed next to the
            // new ones.
            if (!child.IsDestroying()) {
                names.push_back(child.Name());
            }
        }
        return names;
    }

    // The first live child of the content with this name, or null.
    GameObject* InContent(const std::string& name) const {
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            GameObject& child = content->GetChild(i)->GetGameObject();
            if (!child.IsDestroying() && child.Name() == name) {
                return &child;
            }
        }
        return nullptr;
    }

    // Pictures the controller has started so far.
    std::size_t Starts() const { return screen.inits.size(); }

    // Wins the picture the controller is on, as the puzzle would announce it.
    void WinPicture(int themeId, int pictureId) {
        // The win is announced for whichever picture the controller is on, so the picture has to
        // be started first. The frame afterwards lets the gallery act on the win before the test
        // reads it.
        game->StartGame(themeId, pictureId);
        Win();
        world->Frame(FRAME);
    }

    // Creates a named child holding one component and returns that component. The world owns the
    // object.
    template <class C>
    C& Part(GameObject& parent, const char* name) {
        return world->CreateGameObject(name, &parent.GetTransform()).AddComponent<C>();
    }

    LevelButton& BuildButtonTemplate(Transform& holder) {
        GameObject& object = world->CreateGameObject("Level Button", &holder);
        LevelButton& button = object.AddComponent<LevelButton>();
        button.rays = &Part<UiImage>(object, "Rays");
        // The rays start both transparent and switched off, so a test that finds them visible
        // knows that the gallery turned them on.
        button.rays->SetAlpha(0.0f);
        button.rays->GetGameObject().SetActive(false);
        button.icon = &Part<UiImage>(object, "Icon");
        button.levelNumber = &Part<UiText>(object, "Number");
        button.levelNumber->SetColor({0.2f, 0.4f, 0.8f, 0.9f});
        button.prerequisiteIcon = &Part<UiImage>(object, "Badge");
        // The Button sits on the level button's own object, unlike the other parts, which are
        // children.
        button.button = &object.AddComponent<Button>();
        // The 7 by 7 rectangle differs from the 1 by 1 one that loadSprite returns. Neither has a
        // texture, so the rectangle is what tells the advert badge from a loaded picture.
        button.adUnlockSprite = Sprite(nullptr, glm::vec4(0.0f, 0.0f, 7.0f, 7.0f));
        return button;
    }

    // Both pointers are null until LaunchWithGallery fills them, and the world owns what they
    // point to.
    MenuUI* menuUi = nullptr;
    Transform* content = nullptr;
    // The gallery is given the addresses of these four doubles, so a test can change or read them
    // at any time after the launch.
    FakeGalleryPopups popupsSeen;
    FakeUnlockVideo video;
    FakeToast toast;
    FakeConnectivity connectivity;
    std::vector<std::string> loaded;
    EventHandle winHandle = 0;
};

}  // namespace vistaloom::testing
