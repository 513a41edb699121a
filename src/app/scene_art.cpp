/*
 * Computes the scene's art pixel by pixel and builds the objects that show it. Each image function
 * is handed to AddSprite, which wraps it in a texture and scales the sprite to a size in world
 * units. The Build methods place their objects around a given centre and layer them by z and
 * sorting order: backdrop at -100, rays at -50, win particles at 5 and the trail mark at 20. The
 * size constants are read by the image function and by its AddSprite call, so both must use the
 * same one.
 */
#include "app/scene_art.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/stroke_trail.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/rays_animation.hpp"
#include "puzzle/tutorial_trail.hpp"

namespace vistaloom {
namespace {

constexpr int BACKDROP_SIZE = 256;
constexpr int RAYS_SIZE = 512;
constexpr int MARK_SIZE = 128;
// A whole number makes the wedges close evenly where the angle jumps from pi to -pi.
constexpr int RAY_COUNT = 14;

std::uint8_t Byte(float value) {
    // Clamped before the cast, since converting an out-of-range float to a byte is undefined.
    // Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 stays 255.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Warm dusk at the top to deep blue below, with a gentle glow behind the picture.
Image BackdropImage() {
    Image image(BACKDROP_SIZE, BACKDROP_SIZE, {0, 0, 0, 255}, PixelFormat::Rgb);
    const glm::vec3 top(0.36f, 0.27f, 0.52f);
    const glm::vec3 bottom(SceneArt::BACKGROUND);
    const glm::vec3 glow(0.95f, 0.62f, 0.55f);
    for (int y = 0; y < BACKDROP_SIZE; ++y) {
        for (int x = 0; x < BACKDROP_SIZE; ++x) {
            const float v = 1.0f - (y + 0.5f) / BACKDROP_SIZE;  // 1 at the top row
            const float u = (x + 0.5f) / BACKDROP_SIZE;
            // The glow's centre lies slightly above the middle, at v 0.55. Stretching the vertical
            // distance by 1.4 makes the glow wider than it is tall.
            const float distance = std::hypot(u - 0.5f, (v - 0.55f) * 1.4f);
            // The glow's share is 0.22 at its centre and falls to about 0.023 at distance 0.5, so
            // the gradient always dominates.
            const float glowAmount = 0.22f * std::exp(-distance * distance * 9.0f);
            const glm::vec3 color =
                glm::mix(bottom, top, v) * (1.0f - glowAmount) + glow * glowAmount;
            image.Set(x, y, {Byte(color.r), Byte(color.g), Byte(color.b), 255});
        }
    }
    return image;
}

// Soft wedges around the centre, fading out towards the rim.
Image RaysImage() {
    Image image(RAYS_SIZE, RAYS_SIZE);
    for (int y = 0; y < RAYS_SIZE; ++y) {
        for (int x = 0; x < RAYS_SIZE; ++x) {
            // Maps pixel centres to -1 to 1. With an even size no pixel falls exactly on the
            // centre, where the angle would have no meaning.
            const float dx = (x + 0.5f) / RAYS_SIZE * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / RAYS_SIZE * 2.0f - 1.0f;
            const float radius = std::hypot(dx, dy);
            const float angle = std::atan2(dy, dx);
            // Runs from 0 to 1 and peaks RAY_COUNT times around the circle. Cubing it below
            // narrows the rays: halfway down a wedge, 0.5 becomes 0.125.
            const float wedge = 0.5f + 0.5f * std::cos(angle * RAY_COUNT);
            // Reaches 0 at radius 1, which keeps the corners transparent and hides the sprite's
            // square outline. Halfway out, a ray's centre line has alpha 0.25 * 0.55, about 0.14.
            const float falloff = std::clamp(1.0f - radius, 0.0f, 1.0f);
            const float alpha = std::pow(wedge, 3.0f) * falloff * falloff * 0.55f;
            image.Set(x, y, {255, 244, 214, Byte(alpha)});
        }
    }
    return image;
}

// The fingertip of the lesson stroke: a white disc in a dark ring over a soft shadow, so it reads
// on a light picture (ring and shadow) as on a dark one (the disc).
Image FingertipImage() {
    constexpr float DISC = 0.46f;
    // Radii are fractions of half the image. RING must stay below 1, because the shadow's fade
    // divides by 1 - RING.
    constexpr float RING = 0.58f;
    const glm::vec3 ring(0.13f, 0.15f, 0.27f);
    Image image(MARK_SIZE, MARK_SIZE);
    for (int y = 0; y < MARK_SIZE; ++y) {
        for (int x = 0; x < MARK_SIZE; ++x) {
            const float dx = (x + 0.5f) / MARK_SIZE * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / MARK_SIZE * 2.0f - 1.0f;
            const float radius = std::hypot(dx, dy);
            // Edges a pixel and a half soft, so the mark stays smooth when drawn small.
            const float edge = 3.0f / MARK_SIZE;
            // Coverage is 0.5 exactly on the radius, 1 from half an edge width inside and 0 from
            // half an edge width outside.
            const float disc = std::clamp((DISC - radius) / edge + 0.5f, 0.0f, 1.0f);
            const float ringCover = std::clamp((RING - radius) / edge + 0.5f, 0.0f, 1.0f);
            const float fall = std::clamp((1.0f - radius) / (1.0f - RING), 0.0f, 1.0f);
            const float shadow = 0.5f * fall * fall;
            // Disc over ring over shadow.
            const float alpha = ringCover + (1.0f - ringCover) * shadow;
            // The shadow is black and adds no colour, so the ring's and disc's share is divided by
            // the total alpha to give a colour not multiplied by alpha. On the ring's outer edge,
            // cover 0.5 over shadow 0.5 gives alpha 0.75 and two thirds of the ring colour. The
            // lower bound avoids dividing by zero in the empty corners.
            const glm::vec3 color =
                glm::mix(ring, glm::vec3(1.0f), disc) * ringCover / std::max(alpha, 1e-4f);
            image.Set(x, y, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(alpha)});
        }
    }
    return image;
}

// The art is drawn when first shown (the rays only at a win) and again only if the GPU copy
// must be made again. `mipmaps` for art drawn smaller than its pixels.
SpriteRenderer& AddSprite(GameObject& object, int size, Image (*draw)(), bool mipmaps,
                          float worldSize, int sortingOrder) {
    const float pixels = static_cast<float>(size);
    auto texture = std::make_shared<Texture>(size, size, draw);
    texture->mipmaps = mipmaps;
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    // The second argument is pixels per world unit: 512 pixels shown 22 units wide give about
    // 23.3. worldSize must not be zero.
    renderer.sprite = std::make_shared<Sprite>(texture, pixels / worldSize);
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

}  // namespace

Camera& SceneArt::BuildCamera(World& world, glm::vec3 centre) {
    GameObject& object = world.CreateGameObject("Main Camera");
    object.GetTransform().SetPosition({centre.x, centre.y, centre.z - 50.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.backgroundColor = BACKGROUND;
    // The backdrop lies 250 units from the camera along z (50 in front of the centre plus 200
    // behind it), so it stays within this distance.
    camera.farClipPlane = 500.0f;
    return camera;
}

GameObject& SceneArt::BuildBackdrop(World& world, glm::vec3 centre, float size) {
    GameObject& object = world.CreateGameObject("Backdrop");
    object.GetTransform().SetPosition({centre.x, centre.y, centre.z + 200.0f});
    AddSprite(object, BACKDROP_SIZE, BackdropImage, false, size, -100);
    return object;
}

RaysAnimation& SceneArt::BuildRays(World& world, glm::vec3 centre, float pictureSize) {
    GameObject& burst = world.CreateGameObject("Win Particles");
    // Sizes, speeds and gravity below are multiples of pictureSize, so the burst keeps its
    // proportions at any scale. A particle thrown straight up at top speed rises 1.2² / (2 * 0.9)
    // = 0.8 of a picture, from 0.35 below the centre to about 0.45 above it.
    burst.GetTransform().SetPosition({centre.x, centre.y - pictureSize * 0.35f, centre.z - 5.0f});
    ParticleSystem& particles = burst.AddComponent<ParticleSystem>();
    particles.looping = false;
    particles.duration = 0.1f;
    particles.burstCount = 90;
    particles.startLifetime = {1.4f, 2.4f};
    particles.startSpeed = {pictureSize * 0.6f, pictureSize * 1.2f};
    particles.startSize = {pictureSize * 0.02f, pictureSize * 0.04f};
    particles.angularVelocity = {-360.0f, 360.0f};
    particles.spreadAngle = 50.0f;
    particles.gravity = {0.0f, -pictureSize * 0.9f, 0.0f};
    particles.startColors = {{1.0f, 0.55f, 0.36f, 1.0f},
                             {1.0f, 0.85f, 0.3f, 1.0f},
                             {0.45f, 0.8f, 1.0f, 1.0f},
                             {0.6f, 0.95f, 0.55f, 1.0f},
                             {1.0f, 1.0f, 1.0f, 1.0f}};
    particles.sortingOrder = 5;

    GameObject& object = world.CreateGameObject("Rays");
    object.GetTransform().SetPosition({centre.x, centre.y, centre.z + 60.0f});
    SpriteRenderer& sprite =
        AddSprite(object, RAYS_SIZE, RaysImage, false, pictureSize * 2.2f, -50);
    // Fully transparent at first, so the rays stay invisible until their alpha is raised.
    sprite.color = {1.0f, 1.0f, 1.0f, 0.0f};
    RaysAnimation& rays = object.AddComponent<RaysAnimation>();
    rays.winParticle = &particles;
    return rays;
}

GameObject& SceneArt::BuildTrailTemplate(World& world, float pictureSize) {
    GameObject& object = world.CreateGameObject("Tutorial Trail Template");
    // Switched off before its components are added, so the template itself does not run while it
    // is being set up.
    object.SetActive(false);
    // Mipmaps are on because the 128-pixel mark covers only 0.16 of the picture's size and may be
    // drawn with fewer pixels than it has.
    SpriteRenderer& sprite =
        AddSprite(object, MARK_SIZE, FingertipImage, true, pictureSize * 0.16f, 20);
    sprite.color = {1.0f, 1.0f, 1.0f, 0.0f};
    object.AddComponent<TutorialTrail>();
    object.AddComponent<StrokeTrail>();
    return object;
}

}  // namespace vistaloom
