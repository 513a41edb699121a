// Instantiate copies every authored setting of the popups, the popup templates' references into
// their own tree follow the copy, and a copy starts with no listeners of its own.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_text.hpp"
#include "platform/fake_browser.hpp"
#include "popups/hide_banner_popup.hpp"
#include "popups/hint_ad_popup.hpp"
#include "popups/quit_popup.hpp"
#include "popups/terms_of_use_popup.hpp"
#include "support/instantiate_case.hpp"

namespace vistaloom {
namespace {

using testing::InstantiateCase;
using testing::SettingsLines;

// Adds a child object under the given one and returns a component on it, so a reference to it lies
// inside the tree that gets copied.
template <class C>
C& Part(GameObject& object, const char* name) {
    return object.GetWorld().CreateGameObject(name, &object.GetTransform()).AddComponent<C>();
}

// Kept at file scope because the setting listed for it is its address, which must stay valid and
// unchanged while original and copy are compared.
FakeBrowser browser;

// A case for popup C: `author` changes every setting but the id, `list` lists them after the
// enabled flag and the id (which every case changes).
template <class C>
InstantiateCase Case(const char* type, EPopupId id, std::function<void(C&, GameObject&)> author,
                     std::function<void(SettingsLines&, const C&)> list) {
    // Both functions run after Case has returned, so author, id and list are captured by value.
    // The flag authored tells whether the settings are filled in; without it the popup keeps its
    // defaults.
    return {type,
            [author, id](GameObject& object, bool authored) {
                C& popup = object.AddComponent<C>();
                if (authored) {
                    popup.SetEnabled(false);
                    popup.popupId = id;
                    author(popup, object);
                }
            },
            [list](const GameObject& object) -> std::vector<std::string> {
                // These lines are what gets compared. A setting missing from list would go
                // unnoticed if Instantiate failed to copy it, so a new popup field needs a line in
                // list and a value in author.
                SettingsLines lines(object);
                const C& popup = *object.GetComponent<C>();
                lines.Enabled(popup).Add("popupId", popup.popupId);
                list(lines, popup);
                return lines;
            }};
}

// One case per popup type. HideBannerPopup lists nothing beyond the enabled flag and the id, so
// both of its functions are empty.
std::vector<InstantiateCase> Cases() {
    return {
        Case<TermsOfUsePopup>(
            "TermsOfUsePopup", EPopupId::HideBanner,
            [](TermsOfUsePopup& popup, GameObject& object) {
                popup.ContinueButton = &Part<Button>(object, "continue");
                popup.ContinueText = &Part<UiText>(object, "continue text");
                popup.agreeToggle = &Part<Toggle>(object, "agree");
                popup.privacyPolicyButton = &Part<Button>(object, "privacy");
                popup.termsOfServicesButton = &Part<Button>(object, "terms");
                popup.dataProtectionButton = &Part<Button>(object, "data");
                popup.browser = &browser;
                popup.privacyPolicyAddress = "https://example.test/privacy";
                popup.termsOfServiceAddress = "https://example.test/terms";
                popup.dataProtectionAddress = "https://example.test/data";
            },
            [](SettingsLines& lines, const TermsOfUsePopup& popup) {
                // Ref takes the references that must lead into the copy's own tree. The browser
                // lies outside that tree, so it goes through Add as a plain address and must be
                // the same in original and copy.
                lines.Ref("ContinueButton", popup.ContinueButton)
                    .Ref("ContinueText", popup.ContinueText)
                    .Ref("agreeToggle", popup.agreeToggle)
                    .Ref("privacyPolicyButton", popup.privacyPolicyButton)
                    .Ref("termsOfServicesButton", popup.termsOfServicesButton)
                    .Ref("dataProtectionButton", popup.dataProtectionButton)
                    .Add("browser", static_cast<const void*>(popup.browser))
                    .Add("privacyPolicyAddress", popup.privacyPolicyAddress)
                    .Add("termsOfServiceAddress", popup.termsOfServiceAddress)
                    .Add("dataProtectionAddress", popup.dataProtectionAddress);
            }),
        Case<HintAdPopup>(
            "HintAdPopup", EPopupId::HideBanner,
            [](HintAdPopup& popup, GameObject& object) {
                popup.continueButton = &Part<Button>(object, "continue");
                popup.backButton = &Part<Button>(object, "back");
            },
            [](SettingsLines& lines, const HintAdPopup& popup) {
                lines.Ref("continueButton", popup.continueButton)
                    .Ref("backButton", popup.backButton);
            }),
        Case<QuitPopup>(
            "QuitPopup", EPopupId::HideBanner,
            [](QuitPopup& popup, GameObject& object) {
                popup.quitButton = &Part<Button>(object, "quit");
                popup.backButton = &Part<Button>(object, "back");
                // Does nothing if called; what matters is that quit holds a function to be copied.
                popup.quit = [] {};
            },
            [](SettingsLines& lines, const QuitPopup& popup) {
                lines.Ref("quitButton", popup.quitButton)
                    .Ref("backButton", popup.backButton)
                    .Add("quit", popup.quit);
            }),
        Case<HideBannerPopup>(
            "HideBannerPopup", EPopupId::Quit, [](HideBannerPopup&, GameObject&) {},
            [](SettingsLines&, const HideBannerPopup&) {}),
    };
}

class InstantiateSettings : public ::testing::TestWithParam<InstantiateCase> {
protected:
    World world;
};

TEST_P(InstantiateSettings, CopiesEverySettingAndPointsIntoItsOwnTree) {
    testing::ExpectInstantiateCopiesSettings(world, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Popups, InstantiateSettings, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<InstantiateCase>& param) {
                             // The type text becomes part of the test's name, so it may hold only
                             // letters, digits and underscores.
                             return param.param.type;
                         });

// Covers what must not be copied, unlike the settings above: listeners added at run time and the
// handle.
TEST(InstantiateRuntime, ACopiedPopupHasNoListenersOfItsOwnAndItsOwnHandle) {
    World world;
    GameObject& original = world.CreateGameObject("original");
    auto& hint = original.AddComponent<HintAdPopup>();
    hint.OnContinue.Add([] {});
    hint.OnDestroyCall.Add([] {});
    // Taken before the copy, to check at the end that copying did not redirect it.
    const auto handle = hint.Handle();

    auto& copy = *world.Instantiate(original).GetComponent<HintAdPopup>();
    EXPECT_EQ(copy.OnContinue.Count(), 0u);
    EXPECT_EQ(copy.OnDestroyCall.Count(), 0u);
    // Locking a handle gives access to a stored popup pointer. A handle taken over from the
    // original would still lead to the original, so the copy needs one of its own.
    EXPECT_EQ(*copy.Handle().lock(), &copy);
    EXPECT_EQ(*handle.lock(), &hint);
}

}  // namespace
}  // namespace vistaloom
