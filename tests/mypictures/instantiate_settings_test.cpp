// Instantiate copies every authored setting of the own pictures' questions, their references into
// their own tree follow the copy, and a copy starts with no listeners of its own.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "mypictures/difficulty_popup.hpp"
#include "mypictures/remove_picture_popup.hpp"
#include "support/instantiate_case.hpp"

namespace vistaloom {
namespace {

using testing::InstantiateCase;
using testing::SettingsLines;

// The button is a child of the object that refers to it, so it is copied along with it. The copy's
// reference must then lead to the copied child and not to the original one.
Button& Part(GameObject& object, const char* name) {
    return object.GetWorld().CreateGameObject(name, &object.GetTransform()).AddComponent<Button>();
}

// Each case holds a type name, a function that adds the component, and a function that writes its
// settings out as lines. With authored false the component keeps its defaults; with true every
// setting listed by the third function gets a value.
std::vector<InstantiateCase> Cases() {
    return {
        {"DifficultyPopup",
         [](GameObject& object, bool authored) {
             auto& popup = object.AddComponent<DifficultyPopup>();
             if (authored) {
                 popup.SetEnabled(false);
                 popup.popupId = EPopupId::Quit;
                 popup.easyButton = &Part(object, "easy");
                 popup.normalButton = &Part(object, "normal");
                 popup.hardButton = &Part(object, "hard");
                 popup.backButton = &Part(object, "back");
             }
         },
         [](const GameObject& object) -> std::vector<std::string> {
             SettingsLines lines(object);
             const auto& popup = *object.GetComponent<DifficultyPopup>();
             // A setting that is missing from this list is not compared, so a new field of the
             // popup needs an entry here and a value above.
             lines.Enabled(popup)
                 .Add("popupId", popup.popupId)
                 .Ref("easyButton", popup.easyButton)
                 .Ref("normalButton", popup.normalButton)
                 .Ref("hardButton", popup.hardButton)
                 .Ref("backButton", popup.backButton);
             return lines;
         }},
        {"RemovePicturePopup",
         [](GameObject& object, bool authored) {
             auto& popup = object.AddComponent<RemovePicturePopup>();
             if (authored) {
                 popup.SetEnabled(false);
                 popup.popupId = EPopupId::Quit;
                 popup.removeButton = &Part(object, "remove");
                 popup.keepButton = &Part(object, "keep");
             }
         },
         [](const GameObject& object) -> std::vector<std::string> {
             SettingsLines lines(object);
             const auto& popup = *object.GetComponent<RemovePicturePopup>();
             lines.Enabled(popup)
                 .Add("popupId", popup.popupId)
                 .Ref("removeButton", popup.removeButton)
                 .Ref("keepButton", popup.keepButton);
             return lines;
         }},
    };
}

// GoogleTest builds a new fixture for each case, so no case sees objects from another one's world.
class InstantiateSettings : public ::testing::TestWithParam<InstantiateCase> {
protected:
    World world;
};

TEST_P(InstantiateSettings, CopiesEverySettingAndPointsIntoItsOwnTree) {
    testing::ExpectInstantiateCopiesSettings(world, GetParam());
}

INSTANTIATE_TEST_SUITE_P(MyPictures, InstantiateSettings, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<InstantiateCase>& param) {
                             // The type name becomes part of the test's name, so it must be unique
                             // among the cases and made of letters, digits or underscores.
                             return param.param.type;
                         });

TEST(InstantiateRuntime, ACopiedQuestionHasNoListenersOfItsOwn) {
    World world;
    GameObject& original = world.CreateGameObject("original");
    // Both events get a listener on the original, so a count of zero on the copy shows that
    // listeners were left behind and not that none existed.
    original.AddComponent<DifficultyPopup>().OnChosen.Add([](EPictureDifficulty) {});
    original.AddComponent<RemovePicturePopup>().OnConfirmed.Add([] {});

    GameObject& copy = world.Instantiate(original);
    // Settings are copied, but listeners were added at run time and belong to the original alone.
    EXPECT_EQ(copy.GetComponent<DifficultyPopup>()->OnChosen.Count(), 0u);
    EXPECT_EQ(copy.GetComponent<RemovePicturePopup>()->OnConfirmed.Count(), 0u);
}

}  // namespace
}  // namespace vistaloom
