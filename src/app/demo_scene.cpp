/*
 * Makes a picture in code, cuts it into 18 separately placed triangles under one parent and lets a
 * drag turn that parent. Build sets up the camera, then the picture with its pieces, which share
 * one material, and then the confetti, because the spinner added last needs a pointer to it. From
 * then on the spinner's Update does the work: it turns the picture while the button is held and
 * emits particles on Space.
 */
#include "app/demo_scene.hpp"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

constexpr float PICTURE_SIZE = 4.0f;      // world units
constexpr float DEPTH_SPREAD = 1.5f;      // pieces lie within +-this of the picture plane
constexpr float DEGREES_PER_AXIS = 4.0f;  // turn per unit of the pointer axes

// Turns its object by the drag and bursts its particles on Space.
class DemoSpinner : public Cloneable<DemoSpinner> {
public:
    ParticleSystem* confetti = nullptr;

protected:
    void Update() override {
        if (Input::GetMouseButton(0)) {
            const float yaw = -Input::GetAxis("Mouse X") * DEGREES_PER_AXIS;
            const float pitch = Input::GetAxis("Mouse Y") * DEGREES_PER_AXIS;
            const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
            // The turn multiplies from the left, so it goes about the fixed world axes however the
            // picture already lies; from the right it would follow the picture's own axes.
            GetTransform().SetRotation(turn * GetTransform().Rotation());
        }
        if (confetti != nullptr && Input::GetKeyDown(EKey::Space)) {
            confetti->Emit(120);
        }
    }
};

// Rings of colour over a diagonal gradient, so misplaced pieces are easy to see.
Image DemoPicture() {
    constexpr int SIDE = 256;
    Image image(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, from 0.5/256 to
            // 255.5/256, so the colour products below stay within a byte.
            const float u = (x + 0.5f) / SIDE;
            const float v = (y + 0.5f) / SIDE;
            const float ring = 0.5f + 0.5f * std::cos(std::hypot(u - 0.5f, v - 0.5f) * 40.0f);
            image.Set(x, y,
                      {static_cast<std::uint8_t>(255 * u),
                       static_cast<std::uint8_t>(255 * (0.3f + 0.7f * ring * v)),
                       static_cast<std::uint8_t>(255 * (1.0f - u * v)), 255});
        }
    }
    return image;
}

// Deterministic scatter: the demo looks the same on every launch.
float Scatter(int index) {
    // The sine keeps the depth within DEPTH_SPREAD either way: index 0 gives 0, index 1 about
    // 0.62.
    return std::sin(index * 12.9898f) * DEPTH_SPREAD;
}

}  // namespace

void DemoScene::Build(World& world) {
    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = {0.09f, 0.11f, 0.16f, 1};

    GameObject& picture = world.CreateGameObject("Demo Picture");
    auto material = std::make_shared<Material>();
    material->texture = std::make_shared<Texture>(DemoPicture());

    const float cell = PICTURE_SIZE / GRID;
    int index = 0;
    for (int row = 0; row < GRID; ++row) {
        for (int column = 0; column < GRID; ++column) {
            const glm::vec2 low(-PICTURE_SIZE / 2 + column * cell, -PICTURE_SIZE / 2 + row * cell);
            const glm::vec2 corners[4] = {low, low + glm::vec2(cell, 0),
                                          low + glm::vec2(cell, cell), low + glm::vec2(0, cell)};
            for (const auto& triangle :
                 {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
                // A piece's origin is its triangle's centroid: in the first cell, corners (-2,
                // -2), (-0.67, -2) and (-0.67, -0.67) give (-1.11, -1.56). The vertices are stored
                // relative to it and the object is placed there, so the two cancel out and the
                // pieces join up in x and y.
                glm::vec2 centre(0);
                for (int corner : triangle) {
                    centre += corners[corner] / 3.0f;
                }
                auto mesh = std::make_shared<Mesh>();
                std::vector<glm::vec3> vertices;
                std::vector<glm::vec2> uv;
                for (int corner : triangle) {
                    vertices.emplace_back(corners[corner] - centre, 0.0f);
                    // Texture coordinates come from the uncentred corner, so each piece shows its
                    // own part of the picture: x = -2 maps to 0, x = 2 to 1.
                    uv.push_back(corners[corner] / PICTURE_SIZE + 0.5f);
                }
                mesh->SetVertices(std::move(vertices));
                mesh->SetUv(std::move(uv));
                mesh->SetTriangles({0, 1, 2});
                GameObject& piece =
                    world.CreateGameObject("Demo Picture piece", &picture.GetTransform());
                piece.GetTransform().SetLocalPosition({centre, Scatter(index++)});
                MeshRenderer& renderer = piece.AddComponent<MeshRenderer>();
                renderer.mesh = mesh;
                renderer.sharedMaterial = material;
            }
        }
    }
    // Starts turned away, pitched first and then yawed, so the depth offsets show as misplaced
    // pieces; seen straight along z they would vanish in an orthographic view.
    picture.GetTransform().SetRotation(glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)) *
                                       glm::angleAxis(glm::radians(-25.0f), glm::vec3(1, 0, 0)));

    GameObject& burst = world.CreateGameObject("Confetti");
    burst.GetTransform().SetPosition({0, -1, -2});
    ParticleSystem& confetti = burst.AddComponent<ParticleSystem>();
    confetti.startLifetime = {1.2f, 2.0f};
    confetti.startSpeed = {3, 6};
    confetti.startSize = {0.12f, 0.22f};
    confetti.angularVelocity = {-360, 360};
    confetti.spreadAngle = 40;
    confetti.gravity = {0, -6, 0};
    confetti.startColors = {
        {1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.8f, 1, 1}, {0.5f, 1, 0.4f, 1}};
    confetti.sortingOrder = 1;

    picture.AddComponent<DemoSpinner>().confetti = &confetti;
}

}  // namespace vistaloom
