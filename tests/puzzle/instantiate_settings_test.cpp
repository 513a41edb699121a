// Instantiate copies every authored setting of every puzzle component, and references into the
// copied tree follow the copy; what a component does while running starts fresh in the copy.
#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/transform.hpp"
#include "puzzle/explodable.hpp"
#include "puzzle/outline_box.hpp"
#include "puzzle/outline_path.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/puzzle_scene.hpp"
#include "puzzle/rays_animation.hpp"
#include "puzzle/register_as_billboard.hpp"
#include "puzzle/register_as_parent.hpp"
#include "puzzle/rotate_flare_holder.hpp"
#include "puzzle/tutorial_trail.hpp"
#include "puzzle/win_animation.hpp"
#include "support/instantiate_case.hpp"

namespace vistaloom {
namespace {

using testing::ComponentCase;
using testing::FlagOnlyCase;
using testing::InstantiateCase;
using testing::SettingsLines;

// The new object hangs beneath the given one, so it belongs to the tree that Instantiate copies. A
// reference to it in the copy must lead to the copied child, not to this one.
GameObject& Part(GameObject& object, const char* name) {
    return object.GetWorld().CreateGameObject(name, &object.GetTransform());
}

// With no parent passed, the new object is a root of the same world and has no counterpart in the
// copied tree. This gives a case references that lead out of the tree.
GameObject& Outside(GameObject& object, const char* name) {
    return object.GetWorld().CreateGameObject(name);
}

// A full case pairs two lambdas: the first writes the settings on the component, the second lists
// the same settings by name in SettingsLines. A setting added to one of these components needs a
// value in the first and a line in the second, or the case passes without looking at it.
// FlagOnlyCase takes nothing but the type and its name.
std::vector<InstantiateCase> Cases() {
    return {
        ComponentCase<Explodable>(
            "Explodable",
            [](Explodable& explodable, GameObject&) {
                // An empty body is enough, since the case needs the callback to be set rather than
                // to do anything.
                explodable.OnFragmentsGenerated = [](const std::vector<GameObject*>&) {};
                explodable.allowRuntimeFragmentation = true;
                // The numbers 12, 2, 99 and 3 differ from one another, so a copy that mixes up two
                // of these settings shows.
                explodable.extraPoints = 12;
                explodable.subshatterSteps = 2;
                explodable.seed = 99;
                explodable.fragmentLayer = "Pieces";
                explodable.sortingLayerName = "Front";
                explodable.orderInLayer = 3;
                explodable.shatterType = EShatterType::Voronoi;
            },
            [](SettingsLines& lines, const Explodable& explodable) {
                lines.Add("OnFragmentsGenerated", explodable.OnFragmentsGenerated)
                    .Add("allowRuntimeFragmentation", explodable.allowRuntimeFragmentation)
                    .Add("extraPoints", explodable.extraPoints)
                    .Add("subshatterSteps", explodable.subshatterSteps)
                    .Add("seed", explodable.seed)
                    .Add("fragmentLayer", explodable.fragmentLayer)
                    .Add("sortingLayerName", explodable.sortingLayerName)
                    .Add("orderInLayer", explodable.orderInLayer)
                    .Add("shatterType", explodable.shatterType);
            }),
        ComponentCase<OutlineBox>(
            "OutlineBox",
            [](OutlineBox& box, GameObject&) {
                // Width and height differ and the offset has opposite signs, so swapped axes would
                // show.
                box.size = {3.0f, 2.0f};
                box.offset = {0.5f, -0.5f};
            },
            [](SettingsLines& lines, const OutlineBox& box) {
                lines.Add("size", box.size).Add("offset", box.offset);
            }),
        ComponentCase<OutlinePath>(
            "OutlinePath",
            [](OutlinePath& path, GameObject&) {
                path.points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
            },
            [](SettingsLines& lines, const OutlinePath& path) {
                lines.Add("points", path.points);
            }),
        ComponentCase<PlayerInputs>(
            "PlayerInputs",
            [](PlayerInputs& inputs, GameObject& object) {
                inputs.basePosition = {1.0f, 2.0f, 3.0f};
                inputs.speed = 2.0f;
                inputs.turnSensitivity = 1.5f;
                inputs.baseSmooth = 0.25f;
                // This reference stays within the tree while the two below lead out of it, so one
                // component covers both kinds.
                inputs.instantRotate = &Part(object, "target").GetTransform();
                inputs.winAnimation = &Outside(object, "win panel").AddComponent<WinAnimation>();
                inputs.tutorialTrailTemplate = &Outside(object, "trail template");
                inputs.finishedCountSource = [] { return 4; };
                inputs.SetMode(EInputsMode::LockY);
            },
            [](SettingsLines& lines, const PlayerInputs& inputs) {
                // The count source is recorded by the number it returns: a copied one gives 4, and
                // an empty one gives 0 instead of being called.
                lines.Add("basePosition", inputs.basePosition)
                    .Add("speed", inputs.speed)
                    .Add("turnSensitivity", inputs.turnSensitivity)
                    .Add("baseSmooth", inputs.baseSmooth)
                    .Ref("instantRotate", inputs.instantRotate)
                    .Ref("winAnimation", inputs.winAnimation)
                    .Ref("tutorialTrailTemplate", inputs.tutorialTrailTemplate)
                    .Add("finishedCountSource",
                         inputs.finishedCountSource ? inputs.finishedCountSource() : 0)
                    .Add("Mode", inputs.Mode());
            }),
        ComponentCase<RaysAnimation>(
            "RaysAnimation",
            [](RaysAnimation& rays, GameObject& object) {
                // The reference names a component on a child, so the copy must find the matching
                // component on its own child.
                rays.winParticle = &Part(object, "particles").AddComponent<ParticleSystem>();
            },
            [](SettingsLines& lines, const RaysAnimation& rays) {
                lines.Ref("winParticle", rays.winParticle);
            }),
        ComponentCase<WinAnimation>(
            "WinAnimation",
            [](WinAnimation& win, GameObject& object) {
                win.possibleWinTexts = {"Great", "Superb"};
                auto& sprite = Outside(object, "button").AddComponent<SpriteRenderer>();
                win.buttons = {ColorHook::Of(sprite)};
                win.winText.transform = &Outside(object, "text").GetTransform();
                win.winText.setText = [](const std::string&) {};
            },
            [](SettingsLines& lines, const WinAnimation& win) {
                // The hooks are listed by the address of their subject. The sprite lies outside
                // the tree, so original and copy are expected to hold the same address.
                std::vector<const void*> buttons;
                for (const ColorHook& button : win.buttons) {
                    buttons.push_back(button.subject);
                }
                lines.Add("possibleWinTexts", win.possibleWinTexts)
                    .Add("buttons", buttons)
                    .Ref("winText.transform", win.winText.transform)
                    .Add("winText.setText", win.winText.setText);
            }),
        FlagOnlyCase<RegisterAsBillboard>("RegisterAsBillboard"),
        FlagOnlyCase<RegisterAsParent>("RegisterAsParent"),
        FlagOnlyCase<RotateFlareHolder>("RotateFlareHolder"),
        FlagOnlyCase<TutorialTrail>("TutorialTrail"),
    };
}

// Googletest builds the fixture anew for each parameter, so each component gets a World of its own
// and no object of one case is left for the next.
class InstantiateSettings : public ::testing::TestWithParam<InstantiateCase> {
protected:
    World world;
};

TEST_P(InstantiateSettings, CopiesEverySettingAndPointsIntoItsOwnTree) {
    testing::ExpectInstantiateCopiesSettings(world, GetParam());
}

INSTANTIATE_TEST_SUITE_P(PuzzleComponents, InstantiateSettings, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<InstantiateCase>& param) {
                             // The type string becomes part of the test's name, so it must be
                             // unique among the cases and hold only letters, digits and
                             // underscores, or googletest rejects it.
                             return param.param.type;
                         });

TEST(InstantiateRuntime, ACopyOfAPlayedPuzzleStartsFromItsDefaults) {
    PuzzleScene scene;
    GameObject& root = scene.StartPicture(PuzzleScene::Template(0));
    scene.inputs->DisplaceCurrentPicture();
    // These two checks confirm that the originals carry running state. Without them, finding none
    // in the copies would prove little.
    ASSERT_TRUE(scene.inputs->IsInIntro());
    ASSERT_FALSE(root.GetComponent<Explodable>()->Fragments().empty());

    const GameObject& inputsCopy = scene.world.Instantiate(scene.inputs->GetGameObject());
    const GameObject& rootCopy = scene.world.Instantiate(root);
    EXPECT_FALSE(inputsCopy.GetComponent<PlayerInputs>()->IsInIntro());
    EXPECT_TRUE(rootCopy.GetComponent<Explodable>()->Fragments().empty());
    EXPECT_TRUE(rootCopy.GetComponent<Explodable>()->Polygons().empty());
}

}  // namespace
}  // namespace vistaloom
