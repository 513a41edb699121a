/*
 * Builds the world that the puzzle tests play in and drives it frame by frame. The constructor
 * wires the input controller to a target, a win panel and a trail template. CreatePicture then
 * adds a cut picture, and StartPicture goes on to displace it and run the intro. Step, Drag and
 * Pose act on that running scene, so Pose and the displacement need a picture to exist first.
 */
#include "puzzle/puzzle_scene.hpp"

#include "engine/input/screen.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "puzzle/explodable.hpp"
#include "puzzle/picture_factory.hpp"
#include "puzzle/register_as_parent.hpp"
#include "puzzle/tutorial_trail.hpp"
#include "puzzle/win_animation.hpp"

namespace vistaloom {

namespace {

// Counts the strokes of the trail it sits on: every stroke shows the hidden trail.
class StrokeCounter : public Cloneable<StrokeCounter> {
public:
    // The counter is held by shared pointer, so a copied component adds to the same number that
    // the scene exposes as strokes.
    explicit StrokeCounter(std::shared_ptr<int> counter) : count(std::move(counter)) {}
    std::shared_ptr<int> count;

protected:
    void OnEnable() override { ++*count; }
};

}  // namespace

PuzzleScene::PuzzleScene() {
    Screen::SetSize(540, 960);
    target = &world.CreateGameObject("target").GetTransform();
    GameObject& controller = world.CreateGameObject("controller");
    inputs = &controller.AddComponent<PlayerInputs>();
    inputs->instantRotate = target;
    // The lambda reads the field at call time, so a test can change finishedCount after
    // construction. It captures this, so the scene has to stay at its address.
    inputs->finishedCountSource = [this] { return finishedCount; };

    GameObject& panel = world.CreateGameObject("win panel");
    winAnimation = &panel.AddComponent<WinAnimation>();
    winAnimation->possibleWinTexts = {"Well done"};
    panel.SetActive(false);
    inputs->winAnimation = winAnimation;

    trailTemplate = &world.CreateGameObject("trail template");
    trailTemplate->AddComponent<SpriteRenderer>();
    trailTemplate->AddComponent<TutorialTrail>();
    // The template is switched off before the counter is added, so that setting it up does not
    // count as a stroke.
    trailTemplate->SetActive(false);
    trailTemplate->AddComponent<StrokeCounter>(strokes);
    inputs->tutorialTrailTemplate = trailTemplate;
}

PictureTemplate PuzzleScene::Template(int extraPoints, int seed) {
    PictureTemplate picture;
    picture.name = "Picture";
    picture.spriteSize = {4.0f, 4.0f};
    picture.boxSize = {4.0f, 4.0f};
    picture.extraPoints = extraPoints;
    picture.seed = seed;
    return picture;
}

GameObject& PuzzleScene::CreatePicture(const PictureTemplate& picture) {
    auto texture = std::make_shared<Texture>(Image(8, 8, {200, 100, 50, 255}));
    GameObject& root = PictureFactory::Create(world, picture, texture);
    root.GetComponent<RegisterAsParent>()->Init();
    root.GetComponent<Explodable>()->fragmentInEditor();
    root.GetTransform().SetLocalScale({0.75f, 0.75f, 0.8f});
    return root;
}

GameObject& PuzzleScene::StartPicture(const PictureTemplate& picture) {
    GameObject& root = CreatePicture(picture);
    inputs->SetBasePosition();
    if (inputs->Tutorial()) {
        inputs->DisplaceCurrentPictureTutorial();
    } else {
        inputs->DisplaceCurrentPicture();
    }
    // 41 frames of 0.02 s make 0.82 s.
    Step(41);
    return root;
}

void PuzzleScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Frame(FRAME);
    }
}

void PuzzleScene::Drag(glm::vec2 perFrame, int frames, bool releaseAfter) {
    // The pointer hovers where the drag starts first, as a real one does before its press.
    world.GetInput().Push(InputEvent::MouseMove(mouse));
    world.Frame(FRAME);
    world.GetInput().Push(InputEvent::MouseDown(0, mouse));
    for (int i = 0; i < frames; ++i) {
        // The position is a member and stays where the drag ended: 10 frames of (5, 0) leave the
        // pointer 50 pixels further right, and the next drag starts there.
        mouse += perFrame;
        world.GetInput().Push(InputEvent::MouseMove(mouse));
        world.Frame(FRAME);
    }
    if (releaseAfter) {
        world.GetInput().Push(InputEvent::MouseUp(0, mouse));
        world.Frame(FRAME);
    }
}

void PuzzleScene::Pose(glm::vec3 rootDegrees, glm::vec3 targetDegrees) {
    // Sets rotations without running a frame, so the controller sees the new pose on the next
    // Step.
    PlayerInputs::parent->SetRotation(Euler(rootDegrees));
    target->SetRotation(Euler(targetDegrees));
}

}  // namespace vistaloom
