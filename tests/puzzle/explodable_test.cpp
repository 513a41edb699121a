/*
 * Tests the component that cuts a picture object into child objects, working on real scenes rather
 * than on bare geometry. A picture comes either from the scene helper, already cut, or from the
 * factory, uncut, when a test has to prepare something before calling fragmentInEditor itself. The
 * results are then read from the component's fragment list, from the static lists in PlayerInputs
 * and from the transforms and meshes of the pieces. The remaining tests cover repeated cuts,
 * refused settings and templates that the factory rejects.
 */
#include "puzzle/explodable.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <thread>

#include "engine/math/rotation.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "puzzle/explodable_addon.hpp"
#include "puzzle/outline_box.hpp"
#include "puzzle/picture_factory.hpp"
#include "puzzle/puzzle_scene.hpp"
#include "puzzle/register_as_parent.hpp"
#include "puzzle/rounded_hash.hpp"
#include "support/log_capture.hpp"

namespace vistaloom {
namespace {

// Hash of the rounded mesh, uv and world placement numbers of every piece, in order.
uint64_t HashPieces(const std::vector<GameObject*>& pieces) {
    RoundedHash hash;
    for (GameObject* piece : pieces) {
        const auto* renderer = piece->GetComponent<MeshRenderer>();
        // Only x and y of the mesh are mixed; the depth of a piece enters through its world
        // position below.
        for (const glm::vec3& v : renderer->mesh->Vertices()) {
            hash.Mix(v.x);
            hash.Mix(v.y);
        }
        for (const glm::vec2& uv : renderer->mesh->Uv()) {
            hash.Mix(uv.x);
            hash.Mix(uv.y);
        }
        const glm::vec3 p = piece->GetTransform().Position();
        hash.Mix(p.x);
        hash.Mix(p.y);
        hash.Mix(p.z);
    }
    return hash.value;
}

TEST(Explodable, PiecesAreChildrenInCutOrderAndRegisteredAsBillboards) {
    PuzzleScene scene;
    GameObject& root = scene.CreatePicture(PuzzleScene::Template(30));
    const auto& fragments = root.GetComponent<Explodable>()->Fragments();
    ASSERT_GT(fragments.size(), 30u);
    // The list is static, so the sizes agree only if no billboards from an earlier scene are left
    // in it.
    ASSERT_EQ(PlayerInputs::billboards.size(), fragments.size());
    EXPECT_EQ(PlayerInputs::parent, &root.GetTransform());
    for (size_t i = 0; i < fragments.size(); ++i) {
        GameObject& piece = *fragments[i];
        EXPECT_EQ(PlayerInputs::billboards[i], &piece.GetTransform());
        EXPECT_EQ(piece.GetTransform().Parent(), &root.GetTransform());
        EXPECT_EQ(piece.Name(), "Picture piece");
        EXPECT_TRUE(piece.ActiveInHierarchy());
        const auto& mesh = *piece.GetComponent<MeshRenderer>()->mesh;
        EXPECT_EQ(mesh.Vertices().size(), 3u);
        // Each piece owns its three vertices, so the indices are the same for every piece.
        EXPECT_EQ(mesh.Triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    }
    EXPECT_EQ(root.GetComponent<Explodable>()->Polygons().size(), fragments.size());
}

TEST(Explodable, CutRestoresTheRootsScaleAndRotationAndKeepsPiecesInTheBall) {
    PuzzleScene scene;
    PictureTemplate picture = PuzzleScene::Template(20);
    picture.rotation = {0.0f, 0.0f, 30.0f};
    picture.scale = {2.0f, 1.5f, 1.0f};
    auto texture = std::make_shared<Texture>(Image(4, 4, {255, 255, 255, 255}));
    // Made by the factory so that the rotation can be read before the cut; the scene helper would
    // return the picture already cut.
    GameObject& root = PictureFactory::Create(scene.world, picture, texture);
    const glm::quat rotation = root.GetTransform().LocalRotation();
    root.GetComponent<RegisterAsParent>()->Init();
    root.GetComponent<Explodable>()->fragmentInEditor();

    EXPECT_EQ(root.GetTransform().LocalScale(), picture.scale);
    // The scale must come back exactly, while the rotation is compared as an angle that leaves
    // room for rounding.
    EXPECT_LT(Angle(root.GetTransform().LocalRotation(), rotation), 1e-3f);
    // The half sides 4 and 3 are 2 * 2.0 and 2 * 1.5. The turn about z does not change the
    // diagonal, and lengths can be measured from the world origin because the root stands there.
    const float radius = std::sqrt(4.0f * 4.0f + 3.0f * 3.0f);  // half the scaled box diagonal
    for (GameObject* piece : root.GetComponent<Explodable>()->Fragments()) {
        const glm::vec3 p = piece->GetTransform().Position();
        EXPECT_LE(glm::length(p), radius + 1e-4f);
        // Back under the root, a piece carries no turn or scale of its own.
        EXPECT_LT(Angle(piece->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
        EXPECT_NEAR(glm::length(piece->GetTransform().LocalScale() - glm::vec3(1.0f)), 0.0f, 1e-4f);
    }
}

TEST(Explodable, FixedSeedRepeatsTheCutPinnedByHashAndTickSeedDiffers) {
    auto cut = [](int seed) {
        // Each cut gets a scene of its own, so no state of an earlier picture can make two results
        // agree or differ.
        PuzzleScene scene;
        GameObject& root = scene.CreatePicture(PuzzleScene::Template(50, seed));
        return HashPieces(root.GetComponent<Explodable>()->Fragments());
    };
    const uint64_t seeded = cut(1234);
    EXPECT_EQ(seeded, cut(1234));
    EXPECT_EQ(seeded, 10668282260805466674ull) << "golden hash of the seeded cut";
    const uint64_t first = cut(-1);
    // Seed -1 asks for a seed taken from the time. Without the pause both cuts could fall on the
    // same tick and come out equal.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_NE(first, cut(-1));
}

// Records the pieces it is told about.
class PieceRecorder : public ExplodableAddon {
public:
    void OnFragmentsGenerated(const std::vector<GameObject*>& fragments) override {
        told.push_back(fragments.size());
    }
    // One entry per notification, holding the number of pieces, so a test sees both how often the
    // add-on was told and what it was told.
    std::vector<size_t> told;
};

TEST(Explodable, EnabledAddOnsAndTheCallbackAreToldTheNewPieces) {
    PuzzleScene scene;
    auto texture = std::make_shared<Texture>(Image(4, 4));
    // The picture is not cut yet, which leaves time to attach the add-ons and the callback before
    // the first notification.
    GameObject& root = PictureFactory::Create(scene.world, PuzzleScene::Template(3), texture);
    auto& on = root.AddComponent<PieceRecorder>();
    auto& off = root.AddComponent<PieceRecorder>();
    off.SetEnabled(false);
    auto& explodable = *root.GetComponent<Explodable>();
    size_t called = 0;
    // The callback holds a reference to a local of this test, so it must not be called after the
    // test returns.
    explodable.OnFragmentsGenerated = [&called](const std::vector<GameObject*>& pieces) {
        called = pieces.size();
    };
    root.GetComponent<RegisterAsParent>()->Init();
    explodable.fragmentInEditor();
    // Comparing with a list of one element also proves that the add-on was told exactly once.
    EXPECT_EQ(on.told, std::vector<size_t>{explodable.Fragments().size()});
    EXPECT_TRUE(off.told.empty());
    EXPECT_EQ(called, explodable.Fragments().size());
}

TEST(Explodable, RecuttingReplacesThePieces) {
    PuzzleScene scene;
    GameObject& root = scene.CreatePicture(PuzzleScene::Template(10));
    auto& explodable = *root.GetComponent<Explodable>();
    // A copy, because the recut replaces the component's own list.
    const std::vector<GameObject*> old = explodable.Fragments();
    explodable.fragmentInEditor();
    EXPECT_EQ(PlayerInputs::billboards.size(), explodable.Fragments().size());
    for (GameObject* piece : old) {
        // The old pieces are only marked at this point, so their pointers can still be read; this
        // check has to come before the scene steps.
        EXPECT_TRUE(piece->IsDestroying());
    }
    // Marked objects leave the hierarchy during a step. Before it, the root could still count old
    // and new children together.
    scene.Step(1);
    EXPECT_EQ(root.GetTransform().ChildCount(), explodable.Fragments().size());
}

TEST(Explodable, BadSettingsAreRefusedOrLogged) {
    PuzzleScene scene;
    GameObject& root = scene.CreatePicture(PuzzleScene::Template(0));
    auto& explodable = *root.GetComponent<Explodable>();
    const size_t pieces = explodable.Fragments().size();

    explodable.subshatterSteps = 1;
    EXPECT_THROW(explodable.generateFragments(), std::invalid_argument);
    // Put back so that the cases below fail because of the shatter type and not because of this
    // setting.
    explodable.subshatterSteps = 0;

    LogCapture log;
    // 7 stands for a value that matches no shatter type. It is logged rather than thrown, and the
    // pieces of the earlier cut are gone from the list.
    explodable.shatterType = static_cast<EShatterType>(7);
    explodable.generateFragments();
    EXPECT_TRUE(explodable.Fragments().empty());
    EXPECT_TRUE(log.Contains("invalid choice"));
    explodable.shatterType = EShatterType::Voronoi;
    explodable.generateFragments();
    EXPECT_TRUE(explodable.Fragments().empty());
    // The count taken before the bad settings: a box without extra points makes two pieces, so the
    // empty lists above are a real change.
    EXPECT_EQ(pieces, 2u);

    GameObject& bare = scene.world.CreateGameObject("bare");
    bare.AddComponent<Explodable>();
    // Differs from one, so a scale left reset by the interrupted cut would show in the last check.
    const glm::vec3 scale{2.0f, 2.0f, 2.0f};
    bare.GetTransform().SetLocalScale(scale);
    EXPECT_THROW(bare.GetComponent<Explodable>()->generateFragments(), std::invalid_argument);
    EXPECT_EQ(bare.GetTransform().LocalScale(), scale);
}

TEST(Explodable, PiecesSampleTheirPartOfTheAtlasRectangle) {
    PuzzleScene scene;
    PictureTemplate picture = PuzzleScene::Template(0);
    // Left, bottom, right, top: u runs from 0.5 to 1 and v from 0.25 to 0.75. Without extra points
    // the pieces have no corners other than those of the box, so no value in between may appear.
    picture.atlasRect = {0.5f, 0.25f, 1.0f, 0.75f};
    GameObject& root = scene.CreatePicture(picture);
    for (GameObject* piece : root.GetComponent<Explodable>()->Fragments()) {
        for (const glm::vec2& uv : piece->GetComponent<MeshRenderer>()->mesh->Uv()) {
            // Box corners map to the rectangle's corners.
            EXPECT_TRUE(std::abs(uv.x - 0.5f) < 1e-3f || std::abs(uv.x - 1.0f) < 1e-3f);
            EXPECT_TRUE(std::abs(uv.y - 0.25f) < 1e-3f || std::abs(uv.y - 0.75f) < 1e-3f);
        }
    }
}

TEST(PictureFactory, RefusesTemplatesThatCannotBeCut) {
    auto texture = std::make_shared<Texture>(Image(4, 4));
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Each one spoils
        // a single field of an otherwise valid template.
        void (*spoil)(PictureTemplate&);
    } cases[] = {
        {"box",
         [](PictureTemplate& p) {
             // Zero width leaves no area to cut.
             p.boxSize = {0.0f, 1.0f};
         }},
        {"sprite",
         [](PictureTemplate& p) {
             p.spriteSize = {1.0f, -1.0f};
         }},
        {"atlas",
         [](PictureTemplate& p) {
             // Left and right are both 0.5, so the rectangle has height but no width.
             p.atlasRect = {0.5f, 0.0f, 0.5f, 1.0f};
         }},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so the emptiness check below speaks for this case alone.
        World world;
        PictureTemplate picture = PuzzleScene::Template(0);
        c.spoil(picture);
        EXPECT_THROW(PictureFactory::Create(world, picture, texture), std::invalid_argument)
            << c.what;
        // The template has to be refused without leaving a half-built picture behind in the world.
        EXPECT_TRUE(world.Objects().empty()) << c.what;
    }
}

}  // namespace
}  // namespace vistaloom
