// A picture for image widgets: a texture and the part of it to show (uv, v = 0 at the bottom).
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace vistaloom {

class Texture;

struct Sprite {
    std::shared_ptr<const Texture> texture;
    glm::vec2 uvMin{0.0f, 0.0f};
    glm::vec2 uvMax{1.0f, 1.0f};

    // The whole of a texture.
    static Sprite Of(std::shared_ptr<const Texture> texture);
    // A PNG or JPEG from the resource folder; throws AssetError when it is missing or unreadable.
    static Sprite LoadResource(const std::string& relativePath);
    // Width over height of the shown part (1 without a texture).
    float Aspect() const;
    bool Empty() const { return texture == nullptr; }
};

}  // namespace vistaloom
