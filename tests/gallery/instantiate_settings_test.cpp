// Instantiate copies every authored setting of the gallery's components, and references into
// the copied tree follow the copy.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "gallery/daily_card.hpp"
#include "gallery/gallery_column.hpp"
#include "gallery/gallery_focus.hpp"
#include "gallery/level_button.hpp"
#include "gallery/pack_ad_unlocker.hpp"
#include "gallery/scroll_custom.hpp"
#include "gallery/theme_progress_unlocker.hpp"
#include "support/instantiate_case.hpp"

namespace vistaloom {
namespace {

using testing::ComponentCase;
using testing::InstantiateCase;
using testing::SettingsLines;

// Hangs the new part below `object`, inside the tree that gets copied. A reference to it must
// therefore lead to the matching part of the copy.
template <class C>
C& Part(GameObject& object, const char* name) {
    return object.GetWorld().CreateGameObject(name, &object.GetTransform()).AddComponent<C>();
}

// Stands for the gallery a widget reports to: only its address is copied.
MenuUI* const GALLERY = reinterpret_cast<MenuUI*>(0x40);
// Lives for the whole run because a widget stores its address. The case compares that address and
// none of the theme's fields.
const ThemeConfig THEME{"Sea Life", {}, {}, 30, EThemeUnlockType::Completion, 10, ""};

// A case is a component's name, a function that fills in its settings and one that writes them out
// as named lines. Ref is for pointers to parts inside the tree, which must change to the copy's
// parts. Add is for plain values and for pointers to things outside the tree, which must stay
// equal. A new setting belongs in both functions: if it is only filled in, nothing compares it,
// and if it is only written out, a lost value looks the same as the default.
std::vector<InstantiateCase> Cases() {
    return {
        ComponentCase<LevelButton>(
            "LevelButton",
            [](LevelButton& button, GameObject& object) {
                button.icon = &Part<UiImage>(object, "icon");
                button.rays = &Part<UiImage>(object, "rays");
                button.button = &Part<Button>(object, "button");
                button.levelNumber = &Part<UiText>(object, "number");
                button.prerequisiteIcon = &Part<UiImage>(object, "badge");
                // Four different numbers expose a swapped or dropped component. If the sprite is
                // missing altogether, the writer puts zeros in its place, which cannot match 1, 2,
                // 3, 4.
                button.adUnlockSprite = Sprite(nullptr, glm::vec4(1.0f, 2.0f, 3.0f, 4.0f));
                PictureConfig picture;
                // The path is the one field of the picture's settings that the writer puts out, so
                // it stands for the whole configuration here.
                picture.sprite = "Pictures/sea/crab.png";
                button.SetPictureConfig(picture);
            },
            [](SettingsLines& lines, const LevelButton& button) {
                lines.Ref("icon", button.icon)
                    .Ref("rays", button.rays)
                    .Ref("button", button.button)
                    .Ref("levelNumber", button.levelNumber)
                    .Ref("prerequisiteIcon", button.prerequisiteIcon)
                    .Add("adUnlockSprite", button.adUnlockSprite.has_value()
                                               ? button.adUnlockSprite->Rect()
                                               : glm::vec4(0.0f))
                    .Add("PictureConfig", button.GetPictureConfig().sprite);
            }),
        ComponentCase<ThemeProgressUnlocker>(
            "ThemeProgressUnlocker",
            [](ThemeProgressUnlocker& widget, GameObject& object) {
                widget.progressText = &Part<UiText>(object, "progress");
                // The theme lies outside the copied tree, so the copy must keep this same address.
                // It is written with Add as a bare pointer, like the gallery below it.
                widget.ThemeConfig = &THEME;
                widget.ThemeId = 3;
                widget.gallery = GALLERY;
            },
            [](SettingsLines& lines, const ThemeProgressUnlocker& widget) {
                lines.Ref("progressText", widget.progressText)
                    .Add("ThemeConfig", static_cast<const void*>(widget.ThemeConfig))
                    .Add("ThemeId", widget.ThemeId)
                    .Add("gallery", static_cast<const void*>(widget.gallery));
            }),
        ComponentCase<PackAdUnlocker>(
            "PackAdUnlocker",
            [](PackAdUnlocker& card, GameObject& object) {
                card.packName = &Part<UiText>(object, "name");
                card.countText = &Part<UiText>(object, "count");
                card.background = &Part<UiImage>(object, "background");
                card.watchButton = &Part<Button>(object, "watch");
                // The key, theme number and end count are values that the gallery fills in while
                // it runs, and the copy must carry them over like the references to the card's
                // parts.
                card.PrefsKey = "FlowersAD_COUNT";
                card.ThemeId = 4;
                card.EndCount = 3;
                card.gallery = GALLERY;
            },
            [](SettingsLines& lines, const PackAdUnlocker& card) {
                lines.Ref("packName", card.packName)
                    .Ref("countText", card.countText)
                    .Ref("background", card.background)
                    .Ref("watchButton", card.watchButton)
                    .Add("PrefsKey", card.PrefsKey)
                    .Add("ThemeId", card.ThemeId)
                    .Add("EndCount", card.EndCount)
                    .Add("gallery", static_cast<const void*>(card.gallery));
            }),
        ComponentCase<ScrollCustom>(
            "ScrollCustom",
            [](ScrollCustom& scroll, GameObject& object) {
                scroll.scrollbar = &Part<Scrollbar>(object, "bar");
                // The handle is a part next to the bar, not one below it. The two references are
                // followed separately, and neither is looked up through the other.
                scroll.handle = &Part<UiImage>(object, "handle");
            },
            [](SettingsLines& lines, const ScrollCustom& scroll) {
                lines.Ref("scrollbar", scroll.scrollbar).Ref("handle", scroll.handle);
            }),
        ComponentCase<GalleryColumn>(
            "GalleryColumn",
            [](GalleryColumn& column, GameObject& object) {
                column.list = &Part<VerticalLayoutGroup>(object, "content");
                // The list and the content are two components of the same child object. The
                // content is therefore taken from the list's object, and both references must lead
                // to one object in the copy.
                column.content = &RectTransform::Of(column.list->GetGameObject());
                column.maxWidth = 900.0f;
                column.margin = 12.0f;
                // Each side has its own number, so exchanged sides show up. The writer packs them
                // as left, right, top, bottom, which gives (1, 2, 3, 4).
                column.paddingLeft = 1.0f;
                column.paddingRight = 2.0f;
                column.paddingTop = 3.0f;
                column.paddingBottom = 4.0f;
                column.spacing = 5.0f;
            },
            [](SettingsLines& lines, const GalleryColumn& column) {
                lines.Ref("content", column.content)
                    .Ref("list", column.list)
                    .Add("maxWidth", column.maxWidth)
                    .Add("margin", column.margin)
                    .Add("padding", glm::vec4(column.paddingLeft, column.paddingRight,
                                              column.paddingTop, column.paddingBottom))
                    .Add("spacing", column.spacing);
            }),
        ComponentCase<GalleryFocus>(
            "GalleryFocus",
            [](GalleryFocus& focus, GameObject& object) {
                // One of each kind: the gallery is outside the tree and keeps its address, while
                // the list is a part and must be replaced by the copy's own.
                focus.gallery = GALLERY;
                focus.list = &Part<ScrollRect>(object, "list");
            },
            [](SettingsLines& lines, const GalleryFocus& focus) {
                lines.Add("gallery", static_cast<const void*>(focus.gallery))
                    .Ref("list", focus.list);
            }),
        ComponentCase<DailyCard>(
            "DailyCard",
            [](DailyCard& card, GameObject& object) {
                card.picture = &Part<UiImage>(object, "picture");
                card.dateText = &Part<UiText>(object, "date");
                card.streakText = &Part<UiText>(object, "streak");
                // The two marks are held as whole objects and not as components, so the address of
                // the part's object is stored. This covers references to a GameObject, which the
                // other cases do not have.
                card.playMark = &Part<UiImage>(object, "play").GetGameObject();
                card.doneMark = &Part<UiText>(object, "done").GetGameObject();
                card.button = &Part<Button>(object, "button");
            },
            [](SettingsLines& lines, const DailyCard& card) {
                lines.Ref("picture", card.picture)
                    .Ref("dateText", card.dateText)
                    .Ref("streakText", card.streakText)
                    .Ref("playMark", card.playMark)
                    .Ref("doneMark", card.doneMark)
                    .Ref("button", card.button);
            }),
        ComponentCase<ColumnItem>(
            "ColumnItem",
            [](ColumnItem& item, GameObject&) {
                // This component refers to no parts, so the object goes unused. The negative
                // height checks that the sign survives the copy.
                item.heightPerWidth = 0.5f;
                item.extraHeight = -20.0f;
            },
            [](SettingsLines& lines, const ColumnItem& item) {
                lines.Add("heightPerWidth", item.heightPerWidth)
                    .Add("extraHeight", item.extraHeight);
            }),
    };
}

// Every case runs in a fixture of its own, so its world starts without objects from the case
// before.
class InstantiateSettings : public ::testing::TestWithParam<InstantiateCase> {
protected:
    World world;
};

// The body is the same for all components, and what differs lies in the case. A new component
// therefore needs an entry in Cases and no new test.
TEST_P(InstantiateSettings, CopiesEverySettingAndPointsIntoItsOwnTree) {
    testing::ExpectInstantiateCopiesSettings(world, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Gallery, InstantiateSettings, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<InstantiateCase>& param) {
                             // The type string becomes the last part of the test's name, as in
                             // ".../LevelButton". GoogleTest requires these names to be unique and
                             // made of letters, digits and underscores, so two cases may not share
                             // a type string.
                             return param.param.type;
                         });

}  // namespace
}  // namespace vistaloom
