#include "engine/render/edge_bleed.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

TEST(EdgeBleed, TheNearestEdgeMovesOutByTheDistanceTheOthersFartherAndTextureFollows) {
    const glm::vec3 old[] = {{0, 0, 0}, {4, 0, 0}, {1, 3, 0}};
    WorldVertex corners[] = {Corner(old[0]), Corner(old[1]), Corner(old[2])};
    EdgeBleed::Grow(corners, EdgeBleed::ReachOf(old[0], old[1], old[2]), 0.05f);
    // Each grown edge runs parallel to its old line, out by its share of the growth.
    float nearest = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float out = LineDistance(corners[i].position, old[i], old[(i + 1) % 3]);
        EXPECT_NEAR(LineDistance(corners[(i + 1) % 3].position, old[i], old[(i + 1) % 3]), out,
                    1e-5f);
        EXPECT_GE(out, 0.05f - 1e-5f) << i;
        nearest = std::min(nearest, out);
    }
    EXPECT_NEAR(nearest, 0.05f, 1e-5f);
    for (const WorldVertex& corner : corners) {
        EXPECT_NEAR(corner.uv.x, 0.1f + 0.2f * corner.position.x, 1e-5f);
        EXPECT_NEAR(corner.uv.y, 0.3f + 0.1f * corner.position.y, 1e-5f);
    }
}

TEST(EdgeBleed, SliversAreHeldToTheMitreLimitAndFlatTrianglesLeftAlone) {
    const glm::vec3 sliver[] = {{0, 0, 0}, {10, 0, 0}, {10, 0.01f, 0}};
    WorldVertex corners[] = {Corner(sliver[0]), Corner(sliver[1]), Corner(sliver[2])};
    EdgeBleed::Grow(corners, EdgeBleed::ReachOf(sliver[0], sliver[1], sliver[2]), 0.01f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(glm::length(corners[i].position - sliver[i]),
                  EdgeBleed::MITRE_LIMIT * 0.01f + 1e-5f);
    }
    const glm::vec3 line[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}};
    WorldVertex flat[] = {Corner(line[0]), Corner(line[1]), Corner(line[2])};
    EdgeBleed::Grow(flat, EdgeBleed::ReachOf(line[0], line[1], line[2]), 0.01f);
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
        // Half a pixel is 0.05 world units. The slanted edge, nearest the centroid, moves out by
        // that; the edge along x = 0, sqrt(2) times as far from it, by sqrt(2) times as much.
        EXPECT_NEAR(drawn[0].position.x, -pixels * 0.1f * std::sqrt(2.0f), 1e-5f);
    }
}

// The grown triangles are kept with the mesh: a new view scale, new positions or new texture
// coordinates must each show in the next frame.
TEST(EdgeBleed, AMeshKeptGrownFollowsChangesOfItsGeometryAndOfThePixelSize) {
    NullRenderer renderer({100, 200});
    OrthoView view;
    view.aspect = 0.5f;
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 4, 0}, {4, 0, 0}});
    mesh.SetUv({{0, 0}, {0, 1}, {1, 0}});
    mesh.SetTriangles({0, 1, 2});
    Material material;
    material.edgeBleedPixels = 0.5f;
    auto drawnCorner = [&] {
        renderer.BeginFrame(view.ToFrameView());
        renderer.SubmitMesh(mesh, glm::mat4(1.0f), material);
        renderer.EndFrame();
        return renderer.LastFrame().vertices.at(0);
    };
    view.orthographicSize = 10.0f;  // 0.1 world units per pixel
    EXPECT_NEAR(drawnCorner().position.x, -0.05f * std::sqrt(2.0f), 1e-5f);
    view.orthographicSize = 20.0f;  // 0.2
    EXPECT_NEAR(drawnCorner().position.x, -0.1f * std::sqrt(2.0f), 1e-5f);
    mesh.SetVertices({{1, 0, 0}, {1, 4, 0}, {5, 0, 0}});
    EXPECT_NEAR(drawnCorner().position.x, 1.0f - 0.1f * std::sqrt(2.0f), 1e-5f);
    mesh.SetUv({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}});
    EXPECT_EQ(drawnCorner().uv, glm::vec2(0.5f, 0.5f));
}

}  // namespace
}  // namespace vistaloom
