#include "app/gallery_art.hpp"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace vistaloom {
namespace {

constexpr int RAY_COUNT = 12;
constexpr int TEASER_SIZE = 256;

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Coverage of a shape at a signed distance in pixels (negative inside), smoothed over a pixel.
float Cover(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float RoundedBox(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - halfSize + radius;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A padlock centred on the origin, in pixels: the body a rounded box, the shackle a ring's upper
// half with straight legs, the keyhole cut out of the body.
float Padlock(glm::vec2 p) {
    const float body = RoundedBox(p - glm::vec2(0.0f, -18.0f), {50.0f, 40.0f}, 14.0f);
    const glm::vec2 s = p - glm::vec2(0.0f, 22.0f);
    const float ring = s.y > 0.0f ? std::abs(glm::length(s) - 30.0f) - 9.0f
                                  : std::abs(std::abs(s.x) - 30.0f) - 9.0f;
    const float shackle = s.y < -30.0f ? 1e9f : ring;
    const glm::vec2 k = p - glm::vec2(0.0f, -14.0f);
    const float keyhole = std::min(glm::length(k) - 9.0f,
                                   RoundedBox(k - glm::vec2(0.0f, -14.0f), {4.0f, 14.0f}, 3.0f));
    return std::min(std::max(body, -keyhole), shackle);
}

}  // namespace

Image GalleryArt::LockedTile() {
    Image image(TILE_SIZE, TILE_SIZE, {0, 0, 0, 255}, PixelFormat::Rgb);
    const glm::vec3 top(0.86f, 0.87f, 0.92f);
    const glm::vec3 bottom(0.70f, 0.73f, 0.82f);
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            const float v = (y + 0.5f) / TILE_SIZE;
            glm::vec3 color = glm::mix(top, bottom, v);
            const glm::vec2 p(x + 0.5f - TILE_SIZE * 0.5f, TILE_SIZE * 0.5f - (y + 0.5f));
            // A soft shadow under the padlock, then the padlock.
            const float shade = Cover(Padlock(p + glm::vec2(0.0f, 6.0f)) / 6.0f) * 0.18f;
            color = glm::mix(color, glm::vec3(0.25f, 0.28f, 0.40f), shade);
            color = glm::mix(color, glm::vec3(1.0f), Cover(Padlock(p)));
            image.Set(x, y, {Byte(color.r), Byte(color.g), Byte(color.b), 255});
        }
    }
    return image;
}

Image GalleryArt::AdBadge() {
    Image image(BADGE_SIZE, BADGE_SIZE);
    const float half = BADGE_SIZE * 0.5f;
    for (int y = 0; y < BADGE_SIZE; ++y) {
        for (int x = 0; x < BADGE_SIZE; ++x) {
            const glm::vec2 p(x + 0.5f - half, half - (y + 0.5f));
            const float disc = Cover(glm::length(p) - (half - 6.0f));
            const float ring = Cover(glm::length(p) - (half - 1.0f));
            // A play triangle pointing right, its centroid a little right of the middle.
            const glm::vec2 t = p - glm::vec2(5.0f, 0.0f);
            const float edge =
                std::max({-t.x - 16.0f, t.x * 0.5f + std::abs(t.y) * 0.866f - 14.0f});
            const float play = Cover(edge);
            glm::vec3 color = glm::mix(glm::vec3(1.0f, 0.56f, 0.16f), glm::vec3(1.0f, 0.70f, 0.30f),
                                       (y + 0.5f) / BADGE_SIZE < 0.5f ? 0.6f : 0.0f);
            color = glm::mix(color, glm::vec3(1.0f), play);
            // A white rim keeps the badge readable over any artwork.
            const float alpha = std::max(disc, ring);
            color = glm::mix(glm::vec3(1.0f), color, disc);
            image.Set(x, y, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(alpha)});
        }
    }
    return image;
}

Image GalleryArt::Rays() {
    Image image(RAYS_SIZE, RAYS_SIZE);
    for (int y = 0; y < RAYS_SIZE; ++y) {
        for (int x = 0; x < RAYS_SIZE; ++x) {
            const float dx = (x + 0.5f) / RAYS_SIZE * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / RAYS_SIZE * 2.0f - 1.0f;
            const float radius = std::hypot(dx, dy);
            const float wedge = 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * RAY_COUNT);
            const float falloff = std::clamp(1.0f - radius, 0.0f, 1.0f);
            const float alpha = (std::pow(wedge, 2.0f) * 0.7f + 0.3f) * falloff * falloff;
            image.Set(x, y, {255, 214, 110, Byte(alpha)});
        }
    }
    return image;
}

Image GalleryArt::Teaser(const Image& artwork) {
    // Each cell of the grid is split along a diagonal that alternates from cell to cell; each
    // half takes the colour of the artwork around its own middle.
    constexpr int CELLS = 5;
    const Image colours = artwork.Empty() ? Image(CELLS * 2, CELLS * 2, {200, 200, 210, 255})
                                          : ResizeImage(artwork, CELLS * 2, CELLS * 2);
    constexpr float CELL = static_cast<float>(TEASER_SIZE) / CELLS;
    Image teaser(TEASER_SIZE, TEASER_SIZE);
    for (int y = 0; y < TEASER_SIZE; ++y) {
        for (int x = 0; x < TEASER_SIZE; ++x) {
            const int column = static_cast<int>(static_cast<float>(x) / CELL);
            const int row = static_cast<int>(static_cast<float>(y) / CELL);
            const float u = (static_cast<float>(x) + 0.5f) / CELL - static_cast<float>(column);
            const float v = (static_cast<float>(y) + 0.5f) / CELL - static_cast<float>(row);
            const bool rising = (column + row) % 2 == 0;
            // Signed distance in pixels from the cell's diagonal, and which half the pixel is in.
            const float across = (rising ? u + v - 1.0f : u - v) * CELL * 0.7071f;
            const bool second = across > 0.0f;
            const int sampleX = column * 2 + (second ? 1 : 0);
            const int sampleY = row * 2 + (rising ? (second ? 1 : 0) : (second ? 0 : 1));
            const glm::vec4 colour = glm::vec4(colours.At(sampleX, sampleY)) / 255.0f;
            // Light seams between the pieces, along the diagonals and the cell edges.
            const float edge = std::min(
                {std::abs(across), u * CELL, (1.0f - u) * CELL, v * CELL, (1.0f - v) * CELL});
            const float seam = 0.55f * Cover(edge - 2.0f);
            const glm::vec3 lit = glm::mix(glm::vec3(colour), glm::vec3(1.0f), seam);
            teaser.Set(x, y, {Byte(lit.r), Byte(lit.g), Byte(lit.b), 255});
        }
    }
    return teaser;
}

glm::vec4 GalleryArt::InkOf(const Image& card) {
    glm::vec3 sum(0.0f);
    int counted = 0;
    // Every fourth pixel each way is plenty for an average.
    for (int y = 0; y < card.height; y += 4) {
        for (int x = 0; x < card.width; x += 4) {
            const glm::u8vec4 pixel = card.At(x, y);
            sum += glm::vec3(pixel) / 255.0f;
            ++counted;
        }
    }
    const glm::vec3 average = counted > 0 ? sum / static_cast<float>(counted) : glm::vec3(0.5f);
    // Keep the hue; push saturation up and brightness down so numbers read on a white card.
    const float high = std::max({average.r, average.g, average.b});
    const float low = std::min({average.r, average.g, average.b});
    if (high - low < 1e-3f) {
        return {0.31f, 0.45f, 0.96f, 1.0f};
    }
    const glm::vec3 hue = (average - low) / (high - low);
    const glm::vec3 ink = glm::mix(glm::vec3(0.18f), hue, 0.72f) * 0.85f;
    return {ink, 1.0f};
}

Image GalleryArt::MyPicturesCard() {
    constexpr int WIDTH = MY_PICTURES_CARD_WIDTH;
    constexpr int HEIGHT = MY_PICTURES_CARD_HEIGHT;
    Image image(WIDTH, HEIGHT, {0, 0, 0, 255}, PixelFormat::Rgb);
    const glm::vec3 top(1.0f, 0.95f, 0.94f);
    const glm::vec3 bottom(0.96f, 0.78f, 0.80f);
    // Three snapshots lying in the lower part, each a white frame round a little landscape.
    struct Snapshot {
        glm::vec2 centre;
        float degrees;
        glm::vec3 sky;
    };
    const Snapshot snapshots[] = {{{300.0f, 120.0f}, 9.0f, {0.55f, 0.76f, 0.95f}},
                                  {{512.0f, 108.0f}, -4.0f, {0.98f, 0.74f, 0.52f}},
                                  {{724.0f, 122.0f}, -11.0f, {0.62f, 0.84f, 0.80f}}};
    const glm::vec2 frameHalf(104.0f, 80.0f);
    const glm::vec2 photoHalf(90.0f, 60.0f);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            glm::vec3 color = glm::mix(top, bottom, (y + 0.5f) / HEIGHT);
            // From the bottom edge up, as the snapshots are placed.
            const glm::vec2 at(x + 0.5f, HEIGHT - (y + 0.5f));
            for (const Snapshot& snapshot : snapshots) {
                const float angle = glm::radians(snapshot.degrees);
                const glm::vec2 d = at - snapshot.centre;
                const glm::vec2 p(d.x * std::cos(angle) + d.y * std::sin(angle),
                                  -d.x * std::sin(angle) + d.y * std::cos(angle));
                const float shade =
                    Cover(RoundedBox(p + glm::vec2(0.0f, 7.0f), frameHalf, 10.0f) / 8.0f) * 0.20f;
                color = glm::mix(color, glm::vec3(0.45f, 0.20f, 0.28f), shade);
                color = glm::mix(color, glm::vec3(1.0f), Cover(RoundedBox(p, frameHalf, 10.0f)));
                const glm::vec2 q = p - glm::vec2(0.0f, 6.0f);
                const float hill = q.y + 24.0f - 22.0f * std::cos(q.x / 40.0f);
                const glm::vec3 land = hill < 0.0f ? glm::vec3(0.38f, 0.66f, 0.36f) : snapshot.sky;
                const float sun = Cover(glm::length(q - glm::vec2(44.0f, 28.0f)) - 14.0f);
                const glm::vec3 scene =
                    glm::mix(land, glm::vec3(1.0f, 0.93f, 0.55f), hill < 0.0f ? 0.0f : sun);
                color = glm::mix(color, scene, Cover(RoundedBox(q, photoHalf, 4.0f)));
            }
            image.Set(x, y, {Byte(color.r), Byte(color.g), Byte(color.b), 255});
        }
    }
    return image;
}

}  // namespace vistaloom
