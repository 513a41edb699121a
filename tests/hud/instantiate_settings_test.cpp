// Instantiate copies every authored setting of the HUD's copyable components, and references into
// the copied tree follow the copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "hud/canvas_scale_mode_setter.hpp"
#include "hud/mirrored_layout.hpp"
#include "hud/play_anim_on_enable.hpp"
#include "hud/settings_ui.hpp"
#include "hud/step_picker.hpp"
#include "hud/text_filler.hpp"
#include "hud/win_vibration.hpp"
#include "support/instantiate_case.hpp"

namespace vistaloom {
namespace {

using testing::ComponentCase;
using testing::FlagOnlyCase;
using testing::InstantiateCase;
using testing::SettingsLines;
using testing::Where;

// Makes a child of the object under test. It is copied together with its parent, so the copy's
// reference has to lead to the new child and not to the original one.
template <class C>
C& Part(GameObject& object, const char* name) {
    return object.GetWorld().CreateGameObject(name, &object.GetTransform()).AddComponent<C>();
}

// Makes an object without a parent, outside the tree being copied. Instantiate leaves it alone, so
// the original and the copy must both refer to this same object.
template <class C>
C& Outside(GameObject& object, const char* name) {
    return object.GetWorld().CreateGameObject(name).AddComponent<C>();
}

// Stand for services outside the scene: only their addresses are copied.
template <class T>
T* Service(std::uintptr_t address) {
    // No object lives at this address. The pointer may be stored, copied and compared, but
    // following it would be undefined behaviour.
    return reinterpret_cast<T*>(address);
}

// In a ComponentCase the first function fills in the settings and the second writes them out as
// named lines, by which the copy is compared with the original. A setting added to one of these
// components has to be added to both functions, or its loss in copying would go unnoticed.
std::vector<InstantiateCase> Cases() {
    return {
        FlagOnlyCase<CanvasScaleModeSetter>("CanvasScaleModeSetter"),
        FlagOnlyCase<PlayAnimOnEnable>("PlayAnimOnEnable"),
        ComponentCase<MirroredLayout>(
            "MirroredLayout",
            [](MirroredLayout& layout, GameObject& object) {
                // One widget lies inside the copied tree and one outside, so a single list tests
                // both rules: the first reference has to change and the second has to stay.
                layout.widgets = {&Part<RectTransform>(object, "next"),
                                  &Outside<RectTransform>(object, "elsewhere")};
            },
            [](SettingsLines& lines, const MirroredLayout& layout) {
                // The list becomes one line with a semicolon after each entry, so a lost, added or
                // swapped widget changes the text.
                std::string widgets;
                for (const RectTransform* widget : layout.widgets) {
                    widgets += Where(layout.GetGameObject(), &widget->GetGameObject()) + ";";
                }
                lines.Add("widgets", widgets);
            }),
        ComponentCase<StepPicker>(
            "StepPicker",
            [](StepPicker& picker, GameObject& object) {
                picker.values = {0.5f, 2.0f};
                // These references sit in a struct inside a vector, so redirecting plain pointer
                // members alone would miss them. Each part has its own name, which makes a mix-up
                // between them visible.
                picker.chips = {{&Part<Button>(object, "slow"), &Part<UiImage>(object, "slow face"),
                                 &Part<UiText>(object, "slow label")}};
            },
            [](SettingsLines& lines, const StepPicker& picker) {
                lines.Add("values", picker.values);
                std::string chips;
                for (const StepPicker::Chip& chip : picker.chips) {
                    // Places are described relative to the component's own object. That lets the
                    // lines of the original and the copy agree even though their children are
                    // different objects.
                    const GameObject& root = picker.GetGameObject();
                    chips += Where(root, &chip.button->GetGameObject()) + "," +
                             Where(root, &chip.face->GetGameObject()) + "," +
                             Where(root, &chip.label->GetGameObject()) + ";";
                }
                lines.Add("chips", chips);
            }),
        ComponentCase<TextFiller>(
            "TextFiller",
            [](TextFiller& filler, GameObject&) {
                // The two texts differ so that copying one into the other's place would show.
                filler.androidText = "Rate us on the store";
                filler.iosText = "Rate us on the other store";
            },
            [](SettingsLines& lines, const TextFiller& filler) {
                lines.Add("androidText", filler.androidText).Add("iosText", filler.iosText);
            }),
        ComponentCase<WinVibration>(
            "WinVibration",
            [](WinVibration& buzz, GameObject&) { buzz.vibrator = Service<Vibrator>(0x40); },
            [](SettingsLines& lines, const WinVibration& buzz) {
                // The service is written as a bare address, because the copy has to share it and
                // nothing exists there to describe.
                lines.Add("vibrator", static_cast<const void*>(buzz.vibrator));
            }),
        ComponentCase<SettingsUI>(
            "SettingsUI",
            [](SettingsUI& settings, GameObject& object) {
                // This object has no parent, so it stays outside the copied tree, as the hud
                // buttons below do. The other scene references here are children and must be
                // redirected.
                settings.gameUi = &object.GetWorld().CreateGameObject("hud");
                // The four services of this component get different addresses, 0x50 to 0x80, so
                // two exchanged pointers would change the lines.
                settings.soundManager = Service<SoundSwitches>(0x50);
                settings.rows = &Part<ScrollRect>(object, "rows");
                settings.soundOn = &Part<Toggle>(object, "sound");
                settings.musicOn = &Part<Toggle>(object, "music");
                settings.turnSensitivity = &Part<StepPicker>(object, "sensitivity");
                settings.playerInputs = Service<PlayerInputs>(0x60);
                settings.reduceMotionOn = &Part<Toggle>(object, "motion");
                settings.leftHandedOn = &Part<Toggle>(object, "left handed");
                settings.hudButtons = &Outside<MirroredLayout>(object, "hud buttons");
                settings.vibrationOn = &Part<Toggle>(object, "vibration");
                settings.versionText = &Part<UiText>(object, "version");
                settings.backButton = &Part<Button>(object, "back");
                settings.privacyPolicyButton = &Part<Button>(object, "privacy");
                settings.termsOfServicesButton = &Part<Button>(object, "terms");
                settings.rateUsButton = &Part<Button>(object, "rate us");
                settings.popups = Service<HudPopups>(0x70);
                settings.browser = Service<Browser>(0x80);
                // The three addresses differ in their last part for the same reason: a copy that
                // mixed them up would not match.
                settings.privacyPolicyAddress = "https://example.org/privacy";
                settings.termsOfServiceAddress = "https://example.org/terms";
                settings.storePageAddress = "https://example.org/store";
                settings.appVersion = 1012;
            },
            [](SettingsLines& lines, const SettingsUI& settings) {
                // Ref is for references to scene objects, whose place in the tree matters, and Add
                // is for plain values and service addresses, which must be equal. Each line
                // carries the member's name, so a mismatch points to the setting that was lost.
                lines.Ref("gameUi", settings.gameUi)
                    .Add("soundManager", static_cast<const void*>(settings.soundManager))
                    .Ref("rows", settings.rows)
                    .Ref("soundOn", settings.soundOn)
                    .Ref("musicOn", settings.musicOn)
                    .Ref("turnSensitivity", settings.turnSensitivity)
                    .Add("playerInputs", static_cast<const void*>(settings.playerInputs))
                    .Ref("reduceMotionOn", settings.reduceMotionOn)
                    .Ref("leftHandedOn", settings.leftHandedOn)
                    .Ref("hudButtons", settings.hudButtons)
                    .Ref("vibrationOn", settings.vibrationOn)
                    .Ref("versionText", settings.versionText)
                    .Ref("backButton", settings.backButton)
                    .Ref("privacyPolicyButton", settings.privacyPolicyButton)
                    .Ref("termsOfServicesButton", settings.termsOfServicesButton)
                    .Ref("rateUsButton", settings.rateUsButton)
                    .Add("popups", static_cast<const void*>(settings.popups))
                    .Add("browser", static_cast<const void*>(settings.browser))
                    .Add("privacyPolicyAddress", settings.privacyPolicyAddress)
                    .Add("termsOfServiceAddress", settings.termsOfServiceAddress)
                    .Add("storePageAddress", settings.storePageAddress)
                    .Add("appVersion", settings.appVersion);
            }),
    };
}

// GoogleTest creates a new fixture object for each parameter, so each component type is copied in
// a world of its own and nothing is left over from the case before.
class InstantiateSettings : public ::testing::TestWithParam<InstantiateCase> {
protected:
    World world;
};

TEST_P(InstantiateSettings, CopiesEverySettingAndPointsIntoItsOwnTree) {
    testing::ExpectInstantiateCopiesSettings(world, GetParam());
}

// Cases runs before any test body, when no World of a fixture exists yet. That is why the setup
// functions build their parts in the world of the object handed to them instead of capturing one.
INSTANTIATE_TEST_SUITE_P(Hud, InstantiateSettings, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<InstantiateCase>& param) {
                             // The type string becomes the last part of the test's name.
                             // GoogleTest accepts only letters, digits and underscores there and
                             // needs the names to be unique, so two cases cannot share a type
                             // string.
                             return param.param.type;
                         });

}  // namespace
}  // namespace vistaloom
