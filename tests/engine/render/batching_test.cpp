/*
 * Checks the order and grouping in which submitted meshes and UI quads come out of a frame, and
 * how a mesh guards its data. The rendering tests submit draws between BeginFrame and EndFrame on
 * a NullRenderer and then read back the vertices, batches or quads it kept. Two of them use the x
 * translation as a label, so a draw can be recognised in the output whatever its depth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/null_renderer.hpp"
#include "engine/render/ortho_view.hpp"

namespace vistaloom {
namespace {

// The first vertex is at the origin, so after a translation its position equals the offset given
// to At. The tests rely on this when they read x and z from every third vertex.
Mesh Triangle() {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetUv({{0, 0}, {1, 0}, {0, 1}});
    mesh.SetTriangles({0, 1, 2});
    return mesh;
}

glm::mat4 At(float x, float z) {
    return glm::translate(glm::mat4(1.0f), {x, 0, z});
}

TEST(Batching, FarthestFirstAndOneBatchPerTextureRun) {
    NullRenderer renderer;
    const Mesh mesh = Triangle();
    Material a{std::make_shared<Texture>(Image(1, 1)), {1, 1, 1, 1}};
    Material b{std::make_shared<Texture>(Image(1, 1)), {1, 0, 0, 0.5f}};

    struct Case {
        const char* name;
        std::vector<std::pair<const Material*, float>> draws;  // material, depth
        std::vector<std::pair<const Texture*, int>> batches;   // texture, triangles
    };
    // A batch covers a run of neighbouring draws with one texture after sorting. With depths a=1,
    // b=5, a=2 the order is b, a, a and gives two batches; with a=1, b=2, a=3 it is a, b, a, and
    // the two draws of a cannot be joined.
    const std::vector<Case> cases = {
        {"shared texture, any depths", {{&a, 3}, {&a, -2}, {&a, 7}}, {{a.texture.get(), 3}}},
        {"textures apart in depth",
         {{&a, 1}, {&b, 5}, {&a, 2}},
         {{b.texture.get(), 1}, {a.texture.get(), 2}}},
        {"textures interleaved in depth",
         {{&a, 1}, {&b, 2}, {&a, 3}},
         {{a.texture.get(), 1}, {b.texture.get(), 1}, {a.texture.get(), 1}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        renderer.BeginFrame(OrthoView{}.ToFrameView());
        for (const auto& [material, depth] : test.draws) {
            renderer.SubmitMesh(mesh, At(0, depth), *material);
        }
        renderer.EndFrame();
        const RenderFrame& frame = renderer.LastFrame();
        ASSERT_EQ(frame.batches.size(), test.batches.size());
        for (std::size_t i = 0; i < test.batches.size(); ++i) {
            EXPECT_EQ(frame.batches[i].texture, test.batches[i].first);
            EXPECT_EQ(frame.batches[i].vertexCount, 3u * test.batches[i].second);
        }
        // Compares the first vertex of each triangle with that of the triangle before it; z must
        // not increase, as in 7, 3, -2.
        for (std::size_t i = 3; i < frame.vertices.size(); i += 3) {
            EXPECT_GE(frame.vertices[i - 3].position.z, frame.vertices[i].position.z);
        }
    }
}

TEST(Batching, SortingOrderBeatsDepthAndColoursAreMultiplied) {
    NullRenderer renderer;
    const Mesh mesh = Triangle();
    Material material{nullptr, {1, 0.5f, 1, 0.5f}};
    renderer.BeginFrame(OrthoView{}.ToFrameView());
    renderer.SubmitMesh(mesh, At(1, 1), material, 1);
    renderer.SubmitMesh(mesh, At(2, 9), material, 1);
    renderer.SubmitMesh(mesh, At(3, 0), material, 0, {0.5f, 1, 1, 1});
    renderer.EndFrame();
    const auto& vertices = renderer.LastFrame().vertices;
    ASSERT_EQ(vertices.size(), 9u);
    EXPECT_FLOAT_EQ(vertices[0].position.x, 3);  // order 0 first although nearest
    EXPECT_FLOAT_EQ(vertices[3].position.x, 2);
    EXPECT_FLOAT_EQ(vertices[6].position.x, 1);
    // Material and draw colours multiply per channel: (1, 0.5, 1, 0.5) times (0.5, 1, 1, 1).
    EXPECT_EQ(vertices[0].color, glm::vec4(0.5f, 0.5f, 1, 0.5f));
    EXPECT_EQ(vertices[4].uv, glm::vec2(1, 0));
}

// Ties, negative orders and depths on either side of the viewer: the draw order is that of a
// stable sort by sorting order, then farther first.
TEST(Batching, DrawOrderIsAStableSortBySortingOrderThenDepth) {
    NullRenderer renderer;
    const Mesh mesh = Triangle();
    Material material{nullptr, {1, 1, 1, 1}};
    struct Draw {
        int sortingOrder;
        float depth;
        float id;
    };
    std::vector<Draw> draws;
    unsigned state = 7;
    for (int i = 0; i < 300; ++i) {
        // Unsigned arithmetic wraps, so this fixed sequence is the same on every run.
        state = state * 1103515245u + 12345u;
        const int order = static_cast<int>((state >> 8) % 5) - 2;
        // The cast to int comes before the subtraction, which would otherwise wrap for small
        // remainders. Depths run from -2 to 2 in steps of 0.5; with five orders that makes 45
        // combinations for 300 draws, so ties are certain.
        const float depth = static_cast<float>(static_cast<int>((state >> 16) % 9) - 4) * 0.5f;
        // Negative zero compares equal to zero, so these draws must tie with depth 0 and keep
        // their submission order.
        draws.push_back({order, i % 50 == 0 ? -0.0f : depth, static_cast<float>(i)});
    }
    renderer.BeginFrame(OrthoView{}.ToFrameView());
    for (const Draw& draw : draws) {
        renderer.SubmitMesh(mesh, At(draw.id, draw.depth), material, draw.sortingOrder);
    }
    renderer.EndFrame();
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.depth > b.depth;
    });
    const auto& vertices = renderer.LastFrame().vertices;
    ASSERT_EQ(vertices.size(), draws.size() * 3);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        ASSERT_FLOAT_EQ(vertices[i * 3].position.x, draws[i].id) << "draw " << i;
    }
}

TEST(Batching, UiQuadsKeepSubmissionOrderForOneFrame) {
    NullRenderer renderer;
    UiQuad first;
    first.min = {0, 0};
    first.max = {10, 10};
    UiQuad second = first;
    second.cornerRadius = 4;
    // Submitted before the frame starts, as widgets do during their update.
    renderer.SubmitUi(first);
    renderer.BeginFrame({});
    renderer.SubmitUi(second);
    renderer.EndFrame();
    ASSERT_EQ(renderer.UiQuads().size(), 2u);
    EXPECT_EQ(renderer.UiQuads()[0].cornerRadius, 0);
    EXPECT_EQ(renderer.UiQuads()[1].cornerRadius, 4);
    // A second frame without submissions shows that quads are not carried over.
    renderer.BeginFrame({});
    renderer.EndFrame();
    EXPECT_TRUE(renderer.UiQuads().empty());
    EXPECT_EQ(renderer.FramesDrawn(), 2);
}

TEST(MeshData, BoundsFollowVerticesAndBadIndicesAreRefused) {
    Mesh mesh;
    mesh.SetVertices({{-1, 2, 0}, {3, -2, 1}, {0, 0, -1}});
    // The corners are (-1, -2, -1) and (3, 2, 1), so the centre is (1, 0, 0) and the extents are
    // half the size.
    EXPECT_EQ(mesh.GetBounds().center, glm::vec3(1, 0, 0));
    EXPECT_EQ(mesh.GetBounds().extents, glm::vec3(2, 2, 1));
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
    // Three vertices allow indices 0 to 2. Both refused calls must leave the triangle list empty.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_TRUE(mesh.Triangles().empty());

    // Shrinking the vertices under existing triangles must not make the renderer read past them.
    mesh.SetTriangles({0, 1, 2});
    // Replacing the vertices does not throw; the mismatch is reported by IndicesValid, and the
    // renderer then draws nothing from this mesh.
    mesh.SetVertices({{0, 0, 0}});
    EXPECT_FALSE(mesh.IndicesValid());
    NullRenderer renderer;
    renderer.BeginFrame({});
    renderer.SubmitMesh(mesh, glm::mat4(1.0f), Material{});
    renderer.EndFrame();
    EXPECT_TRUE(renderer.LastFrame().vertices.empty());
}

}  // namespace
}  // namespace vistaloom
