// Taps every control a player can see, on every screen, popup and advert of the assembled game,
// the way a finger does (press and release at its centre), and asks that each tap changed
// something a player sees or the game keeps: a screen, a popup, a toast, a text, a switch, a
// stored key, an analytics event, an advert, a request to the device. A control that rightly
// does nothing where it stands is named, with why, in one short list. Controls cloned from
// templates (gallery cards, picture buttons, popups) are found and tapped like any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/house_ad_creatives.hpp"
#include "content/theme_config.hpp"
#include "e2e/game_session.hpp"
#include "engine/input/key.hpp"
#include "engine/render/image.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/daily_card.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "gallery/pack_ad_unlocker.hpp"
#include "gallery/theme_progress_unlocker.hpp"
#include "game/game.hpp"
#include "hud/step_picker.hpp"
#include "mypictures/my_pictures.hpp"
#include "mypictures/my_pictures_shelf.hpp"
#include "platform/file_writer.hpp"
#include "platform/paths.hpp"
#include "popups/e_popup_id.hpp"
#include "popups/popup_manager.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom::testing {
namespace {

using Lines = std::vector<std::string>;

// An object's name, numbered when siblings share it ("Duo#3").
std::string StepOf(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    if (parent == nullptr) {
        return object.Name();
    }
    int same = 0;
    int index = 0;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        const GameObject& sibling = parent->GetChild(i)->GetGameObject();
        if (sibling.Name() == object.Name()) {
            ++same;
            if (&sibling == &object) {
                index = same;
            }
        }
    }
    return same > 1 ? object.Name() + "#" + std::to_string(index) : object.Name();
}

std::string PathOf(const GameObject& object) {
    std::string path = StepOf(object);
    for (const Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        path = StepOf(at->GetGameObject()) + "/" + path;
    }
    return path;
}

// A control as the report names it: its path, and the picture of a picture button.
std::string NameOf(const GameObject& object) {
    const LevelButton* picture = object.GetComponent<LevelButton>();
    if (picture == nullptr || picture->levelNumber == nullptr) {
        return PathOf(object);
    }
    return PathOf(object) + " (picture " + picture->levelNumber->Text() + ")";
}

bool IsWithin(const GameObject& object, const GameObject& root) {
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (at == &root.GetTransform()) {
            return true;
        }
    }
    return false;
}

// The top-level canvas an object lies on: it holds the scale of the last layout.
const Canvas* CanvasOf(const GameObject& object) {
    const Canvas* found = nullptr;
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (const Canvas* canvas = at->GetGameObject().GetComponent<Canvas>()) {
            found = canvas;
        }
    }
    return found;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The controls that rightly do nothing when tapped, by the start of the screen's name and the
// end of the control's path.
struct QuietControl {
    const char* screen;
    const char* control;
    const char* why;
};
const QuietControl QUIET_CONTROLS[] = {
    {"terms", "Popup Manager/Background", "the terms stay until the player agrees to them"},
    {"settings", "Turning Speed/Steps/1×", "the speed already chosen"},
    {"settings", "Rows/Scrollbar", "shows where the list is; a drag on it scrolls, a tap does not"},
};

// One screen of the sweep and how to reach it from a fresh launch.
struct SweptScreen {
    std::string name;
    std::function<void()> reach;
};

// One tap of the sweep and what it changed (empty: nothing).
struct Tapped {
    std::string screen;
    std::string control;
    bool beside = false;
    Lines changed;
};

class EveryControlTest : public GameSession {
protected:
    static constexpr glm::ivec2 SIZE = SCREEN;

    void SetUp() override {
        GameSession::SetUp();
        root = ScratchFolder();
        folders = std::make_unique<Paths>(Paths::UnderRoot(root / "device"));
        paths = folders.get();
        photo = root / "photo.png";
        Image image(64, 48);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                image.Set(x, y, {static_cast<std::uint8_t>(x * 4), 120, 200, 255});
            }
        }
        WriteFileReplacing(photo, EncodePng(image));
        HouseAdSettings adverts;
        adverts.loadSeconds = 0.1f;
        adverts.closeDelaySeconds = 0.2f;
        adverts.videoSeconds = VIDEO_SECONDS;
        adverts.creatives = HouseAdCreatives::From(Configs::SortedThemeConfigs());
        houseAds = adverts;
    }

    // Forgets the stored record, then stores a player four pictures into the first theme: the
    // next theme opens by count at the gallery's first showing, later ones wait for more
    // finished pictures or for videos.
    void StorePlayer(bool acceptedTerms) {
        for (const auto& [key, value] : Stored()) {
            platform.preferences.DeleteKey(key);
        }
        platform.preferences.ClearCalls();
        StoreFirstThemeFinished(4);
        if (!acceptedTerms) {
            platform.preferences.DeleteKey(PreferenceKeys::TERMS_OF_SERVICE);
        }
    }

    void Fresh(bool acceptedTerms = true) {
        // A closed world forgets the services it was given; the next one gets them again.
        world.reset();
        installation->Apply();
        StorePlayer(acceptedTerms);
        platform.analytics.Clear();
        Launch();
        world->SetDrawHook([this](World& drawn) { GameScene::DrawFrame(drawn, drawer); });
        Run(0.3f);
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            world->Frame(FRAME);
        }
    }

    // The stored record, key by key, rebuilt from every write the store saw.
    std::map<std::string, std::string> Stored() const {
        std::map<std::string, std::string> stored;
        for (const MemoryPreferences::Call& call : platform.preferences.Calls()) {
            if (call.method.rfind("Set", 0) == 0) {
                stored[call.key] = call.value;
            } else if (call.method == "DeleteKey") {
                stored.erase(call.key);
            }
        }
        return stored;
    }

    // What a player sees and what the game keeps, one line each.
    Lines Seen() {
        Lines lines;
        world->ForEachComponent<Graphic>([&lines](Graphic& graphic) {
            std::string line = "shown " + PathOf(graphic.GetGameObject());
            if (const auto* text = dynamic_cast<const UiText*>(&graphic)) {
                line += " \"" + text->Text() + "\"";
            }
            lines.push_back(line);
        });
        world->ForEachComponent<Toggle>([&lines](Toggle& toggle) {
            lines.push_back("switch " + PathOf(toggle.GetGameObject()) +
                            (toggle.IsOn() ? " on" : " off"));
        });
        world->ForEachComponent<StepPicker>([&lines](StepPicker& picker) {
            lines.push_back("chosen " + PathOf(picker.GetGameObject()) + " " +
                            std::to_string(picker.ChosenIndex()));
        });
        // A locked picture's button is disabled, so it is found through its control.
        world->ForEachComponent<Selectable>([&lines](Selectable& control) {
            const LevelButton* button = control.GetGameObject().GetComponent<LevelButton>();
            if (button != nullptr && button->IsShaking()) {
                lines.push_back("shaking " + PathOf(button->GetGameObject()));
            }
        });
        for (const auto& [key, value] : Stored()) {
            lines.push_back("stored " + key + "=" + value);
        }
        const auto& events = platform.analytics.Events();
        for (std::size_t i = 0; i < events.size(); ++i) {
            lines.push_back("event " + std::to_string(i) + " " + events[i].name);
        }
        lines.push_back("advert showing " + std::to_string(static_cast<int>(adNetwork->Showing())));
        lines.push_back("links opened " + std::to_string(platform.browser.opened.size()));
        lines.push_back("shares " + std::to_string(platform.shareSheet.Requests().size()));
        lines.push_back("saves " + std::to_string(platform.gallerySaver.Saves().size()));
        lines.push_back("image requests " + std::to_string(platform.imagePicker.Requests()));
        lines.push_back("buzzes " + std::to_string(platform.vibrator.played.size()));
        lines.push_back("review requests " + std::to_string(platform.review.requests));
        lines.push_back("quit requests " + std::to_string(platform.quitRequests));
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // Lines that appeared, then those that went ("gone: ..."); what a player would notice
    // first (a stored key, an event, an advert, a request, a switch) before what is shown.
    static Lines Changes(const Lines& before, const Lines& after) {
        Lines appeared;
        Lines went;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::back_inserter(appeared));
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                            std::back_inserter(went));
        for (const std::string& line : went) {
            appeared.push_back("gone: " + line);
        }
        std::stable_partition(appeared.begin(), appeared.end(), [](const std::string& line) {
            return line.find("shown ") == std::string::npos;
        });
        return appeared;
    }

    struct Control {
        std::string name;
        glm::vec2 at;
        // Tapped beside its centre, which something above it covers.
        bool beside = false;
    };

    // Every control a tap would reach now: interactable, on the screen, and at its centre not
    // covered by anything above it. A control whose centre something else covers (a popup's
    // dimmed background under its card) is tapped at the first point beside it that reaches it.
    std::vector<Control> ControlsOnScreen() {
        std::vector<Control> found;
        const UiRect screen{
            {0.0f, 0.0f},
            {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
        world->ForEachComponent<Selectable>([&](Selectable& control) {
            GameObject& object = control.GetGameObject();
            const Canvas* canvas = CanvasOf(object);
            if (!control.IsInteractable() || canvas == nullptr) {
                return;
            }
            const UiRect& rect = RectTransform::Of(object).Rect();
            // In a list, a control cut at the list's edge waits for a screen that scrolls to it.
            const bool listed = object.GetComponentInParent<ScrollRect>() != nullptr;
            for (const glm::vec2 spot : {glm::vec2(0.5f, 0.5f), glm::vec2(0.5f, 0.97f),
                                         glm::vec2(0.5f, 0.03f), glm::vec2(0.03f, 0.5f)}) {
                const glm::vec2 at = (rect.min + rect.Size() * spot) * canvas->ScaleFactor();
                const EventSystem::Hit hit = EventSystem::Raycast(*world, at);
                if (listed && spot != glm::vec2(0.5f)) {
                    return;
                }
                if (screen.Contains(at) && hit.object != nullptr && IsWithin(*hit.object, object)) {
                    found.push_back({NameOf(object), at, spot != glm::vec2(0.5f)});
                    return;
                }
            }
        });
        return found;
    }

    // Reaches the screen from a fresh launch, taps each control found on it once (a fresh
    // launch again after a tap that changed something), and keeps what every tap changed.
    void Sweep(const SweptScreen& screen, std::set<std::string>& done) {
        bool fresh = true;
        for (;;) {
            if (fresh) {
                Fresh(screen.name != "terms");
                screen.reach();
                fresh = false;
            }
            const std::vector<Control> controls = ControlsOnScreen();
            const auto next = std::find_if(controls.begin(), controls.end(), [&](const Control& c) {
                return done.count(c.name) == 0;
            });
            if (next == controls.end()) {
                return;
            }
            done.insert(next->name);
            // What changes on its own in as many frames as a tap takes is not the tap's doing.
            const Lines settled = Seen();
            Run(4 * FRAME);
            const Lines before = Seen();
            const Lines byItself = Changes(settled, before);
            TapAt(next->at);
            world->Frame(FRAME);
            Lines changed = Changes(before, Seen());
            changed.erase(std::remove_if(changed.begin(), changed.end(),
                                         [&byItself](const std::string& line) {
                                             return std::find(byItself.begin(), byItself.end(),
                                                              line) != byItself.end();
                                         }),
                          changed.end());
            Tapped tap{screen.name, next->name, next->beside, std::move(changed)};
            fresh = !tap.changed.empty();
            taps.push_back(std::move(tap));
        }
    }

    // Why the control rightly does nothing where it was tapped, or null.
    static const char* WhyQuiet(const Tapped& tap) {
        for (const QuietControl& quiet : QUIET_CONTROLS) {
            if (tap.screen.rfind(quiet.screen, 0) == 0 && EndsWith(tap.control, quiet.control)) {
                return quiet.why;
            }
        }
        return nullptr;
    }

    // Taps the middle of a widget on whichever canvas it lies.
    void TapWidget(GameObject& widget) {
        TapAt(RectTransform::Of(widget).Rect().Center() * CanvasOf(widget)->ScaleFactor());
    }

    // Opens the gallery as a player does, from the HUD's gallery button.
    void OpenGallery() {
        TapWidget(scene.hud.galleryButton->GetGameObject());
        Run(0.2f);
    }

    // Scrolls the gallery so the widget sits in the middle of the list.
    void Centre(GameObject& widget) {
        ScrollRect& list = *scene.gallery.scroll;
        const UiRect content = list.content->Rect();
        const UiRect view = RectTransform::Of(list.GetGameObject()).Rect();
        const float fromTop = content.max.y - RectTransform::Of(widget).Rect().Center().y;
        list.ScrollTo(fromTop - view.Size().y * 0.5f);
        Run(0.1f);
    }

    // A gallery screen centred on the first card the finder gives.
    SweptScreen GalleryAt(const std::string& name, std::function<GameObject*()> card) {
        return {"gallery " + name, [this, name, card] {
                    OpenGallery();
                    GameObject* found = card();
                    ASSERT_NE(found, nullptr) << name;
                    Centre(*found);
                }};
    }

    // The gallery at the player's own pictures, one imported photo on the shelf; its id.
    int OpenMyPictures() {
        const std::optional<int> id =
            scene.myPictures.pictures->Import(photo, EPictureDifficulty::Easy);
        EXPECT_TRUE(id.has_value()) << "the photo was not kept";
        OpenGallery();
        Centre(scene.myPictures.shelf->AddCard()->GetGameObject());
        return id.value_or(-1);
    }

    GameObject* Picture(const std::string& theme, int picture) {
        LevelButton* button = scene.gallery.menu->ButtonOf(MenuUI::PictureKey(theme, picture));
        return button != nullptr ? &button->GetGameObject() : nullptr;
    }

    GameObject* AdCard(const std::string& theme) {
        GameObject* found = nullptr;
        world->ForEachComponent<PackAdUnlocker>([&](PackAdUnlocker& card) {
            if (card.packName != nullptr && card.packName->Text() == theme) {
                found = &card.GetGameObject();
            }
        });
        return found;
    }

    std::vector<SweptScreen> Screens() {
        return {
            {"terms", [] {}},
            {"hud", [] {}},
            {"win panel",
             [this] {
                 PoseWon();
                 Run(3.0f);
             }},
            {"settings", [this] { TapWidget(scene.hud.settingsButton->GetGameObject()); }},
            {"settings scrolled to the end",
             [this] {
                 TapWidget(scene.hud.settingsButton->GetGameObject());
                 world->ForEachComponent<ScrollRect>(
                     [](ScrollRect& list) { list.ScrollTo(1.0e6f); });
                 Run(0.1f);
             }},
            {"quit popup",
             [this] {
                 world->GetInput().Push(InputEvent::KeyDown(EKey::Escape));
                 Run(0.3f);
             }},
            {"hint popup",
             [this] {
                 TapWidget(scene.hud.gameUi->hintButton->GetGameObject());
                 Run(0.3f);
             }},
            {"hide banner popup",
             [this] {
                 scene.popups.manager->OpenPopup(EPopupId::HideBanner, MenuUI::QUIT_BACKGROUND);
                 Run(0.3f);
             }},
            {"interstitial",
             [this] {
                 adNetwork->ShowInterstitial();
                 Run(0.5f);
             }},
            {"rewarded video",
             [this] {
                 adNetwork->ShowRewardedVideo("");
                 Run(0.3f);
             }},
            {"rewarded video ended",
             [this] {
                 adNetwork->ShowRewardedVideo("");
                 Run(1.0f);
             }},
            GalleryAt("top",
                      [this] {
                          return scene.gallery.menu->Daily() != nullptr
                                     ? &scene.gallery.menu->Daily()->GetGameObject()
                                     : nullptr;
                      }),
            GalleryAt("open pictures", [this] { return Picture("Animals", 7); }),
            GalleryAt("advert picture", [this] { return Picture("Food", 11); }),
            GalleryAt("locked by count",
                      [this] {
                          auto* widget = world->FirstComponent<ThemeProgressUnlocker>();
                          return widget != nullptr ? &widget->GetGameObject() : nullptr;
                      }),
            GalleryAt("Flowers card", [this] { return AdCard("Flowers"); }),
            GalleryAt("locked by videos", [this] { return Picture("Flowers", 2); }),
            GalleryAt("Toys and Music card", [this] { return AdCard("Toys and Music"); }),
            {"gallery my pictures", [this] { OpenMyPictures(); }},
            {"difficulty popup",
             [this] {
                 OpenMyPictures();
                 TapWidget(scene.myPictures.shelf->AddCard()->GetGameObject());
                 Run(0.3f);
             }},
            {"remove picture popup",
             [this] {
                 Button* remove = scene.myPictures.shelf->RemoveButtonOf(OpenMyPictures());
                 ASSERT_NE(remove, nullptr);
                 TapWidget(remove->GetGameObject());
                 Run(0.3f);
             }},
        };
    }

    static constexpr float VIDEO_SECONDS = 0.5f;

    std::filesystem::path root;
    std::unique_ptr<Paths> folders;
    std::filesystem::path photo;
    NullRenderer drawer{SIZE};
    std::vector<Tapped> taps;
};

TEST_F(EveryControlTest, EveryControlOnEveryScreenDoesWhatItShows) {
    std::set<std::string> tappedInGallery;
    for (const SweptScreen& screen : Screens()) {
        // The gallery's views show parts of one list: a card tapped in one is not tapped again.
        std::set<std::string> tappedHere;
        Sweep(screen, screen.name.rfind("gallery", 0) == 0 ? tappedInGallery : tappedHere);
    }

    std::ostringstream report;
    for (const Tapped& tap : taps) {
        const char* why = WhyQuiet(tap);
        report << tap.screen << " | " << tap.control
               << (tap.beside ? " (beside its covered centre)" : "") << " | ";
        if (!tap.changed.empty()) {
            report << tap.changed.front() << "\n";
        } else {
            report << "nothing (" << (why != nullptr ? why : "NOT EXPECTED") << ")\n";
            EXPECT_NE(why, nullptr)
                << "a tap on " << tap.control << " (" << tap.screen << ") changed nothing";
        }
    }
    std::cout << "Tapped " << taps.size() << " controls:\n" << report.str();
}

TEST_F(EveryControlTest, AGalleryOpenedByATapShowsTheLockedThemesCountInItsFirstFrame) {
    Fresh();
    // The release frame builds the gallery and draws it: the count is in that frame already.
    TapWidget(scene.hud.galleryButton->GetGameObject());
    const ThemeProgressUnlocker* widget = world->FirstComponent<ThemeProgressUnlocker>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->progressText->Text(),
              "4/" + std::to_string(widget->ThemeConfig->unlockCount));
}

TEST_F(EveryControlTest, WatchOnAThemeCardPlaysTheVideoAndItsCountSurvivesARelaunch) {
    Fresh();
    OpenGallery();
    ASSERT_NE(AdCard("Flowers"), nullptr);
    Centre(*AdCard("Flowers"));
    const auto card = [this] { return AdCard("Flowers")->GetComponent<PackAdUnlocker>(); };
    EXPECT_EQ(card()->countText->Text(), "0/3");

    TapWidget(card()->watchButton->GetGameObject());
    EXPECT_EQ(adNetwork->Showing(), HouseAdNetwork::EShowing::RewardedVideo);
    Run(VIDEO_SECONDS + 0.2f);
    Button* finish = adNetwork->RewardedVideoFinish();
    ASSERT_NE(finish, nullptr) << "the video played to its end";
    TapWidget(finish->GetGameObject());
    EXPECT_EQ(adNetwork->Showing(), HouseAdNetwork::EShowing::Nothing);
    EXPECT_EQ(card()->countText->Text(), "1/3");
    EXPECT_EQ(platform.preferences.GetInt("FlowersAD_COUNT"), 1);

    world.reset();
    installation->Apply();
    Launch();
    world->SetDrawHook([this](World& drawn) { GameScene::DrawFrame(drawn, drawer); });
    Run(0.2f);
    OpenGallery();
    EXPECT_EQ(card()->countText->Text(), "1/3") << "after a relaunch";
}

}  // namespace
}  // namespace vistaloom::testing
