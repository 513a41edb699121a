#include "engine/render/edge_bleed.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/null_renderer.hpp"
#include "engine/render/ortho_view.hpp"

namespace vistaloom {
namespace {

// Distance of point p from the line through a and b, in the plane z = 0.
float LineDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 edge = glm::normalize(b - a);
    return glm::length(glm::cross(edge, p - a));
}

WorldVertex Corner(glm::vec3 position) {
    WorldVertex vertex;
    vertex.position = position;
    // Texture coordinates by one affine map of the plane, as the cut gives them.
    vertex.uv = glm::vec2(0.1f + 0.2f * position.x, 0.3f + 0.1f * position.y);
    return vertex;
}

TEST(EdgeBleed, EveryEdgeMovesOutByTheDistanceAndTextureFollows) {
    const glm::vec3 a(0, 0, 0), b(4, 0, 0), c(1, 3, 0);
    WorldVertex corners[] = {Corner(a), Corner(b), Corner(c)};
    EdgeBleed::Grow(corners, 0.05f);
    // Each grown edge runs parallel to its old line, the distance out: so do its two ends.
    const glm::vec3 old[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 p = corners[i].position;
        EXPECT_NEAR(LineDistance(p, old[i], old[(i + 1) % 3]), 0.05f, 1e-5f) << i;
        EXPECT_NEAR(LineDistance(p, old[i], old[(i + 2) % 3]), 0.05f, 1e-5f) << i;
    }
    for (const WorldVertex& corner : corners) {
        EXPECT_NEAR(corner.uv.x, 0.1f + 0.2f * corner.position.x, 1e-5f);
        EXPECT_NEAR(corner.uv.y, 0.3f + 0.1f * corner.position.y, 1e-5f);
    }
}

TEST(EdgeBleed, SliversAreHeldToTheMitreLimitAndFlatTrianglesLeftAlone) {
    const glm::vec3 sliver[] = {{0, 0, 0}, {10, 0, 0}, {10, 0.01f, 0}};
    WorldVertex corners[] = {Corner(sliver[0]), Corner(sliver[1]), Corner(sliver[2])};
    EdgeBleed::Grow(corners, 0.01f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(glm::length(corners[i].position - sliver[i]),
                  EdgeBleed::MITRE_LIMIT * 0.01f + 1e-5f);
    }
    WorldVertex flat[] = {Corner({0, 0, 0}), Corner({1, 1, 0}), Corner({2, 2, 0})};
    EdgeBleed::Grow(flat, 0.01f);
    EXPECT_EQ(flat[2].position, glm::vec3(2, 2, 0));
}

TEST(EdgeBleed, TheRendererGrowsMeshesOfABleedingMaterialByPixels) {
    NullRenderer renderer({100, 200});
    OrthoView view;
    view.orthographicSize = 10.0f;  // 20 world units over 200 pixels: 0.1 per pixel
    view.aspect = 0.5f;
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 4, 0}, {4, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    Material material;
    for (const float pixels : {0.0f, 0.5f}) {
        material.edgeBleedPixels = pixels;
        renderer.BeginFrame(view.ToFrameView());
        renderer.SubmitMesh(mesh, glm::mat4(1.0f), material);
        renderer.EndFrame();
        const auto& drawn = renderer.LastFrame().vertices;
        ASSERT_EQ(drawn.size(), 3u);
        // The edge along x = 0 moved out by half a pixel: 0.05 world units.
        EXPECT_NEAR(drawn[0].position.x, -pixels * 0.1f, 1e-5f);
    }
}

}  // namespace
}  // namespace vistaloom
