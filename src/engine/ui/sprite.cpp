/*
 * Builds sprites around a shared texture, either given or read from a resource, and works out
 * their shape from the part of the texture they show.
 */
#include "engine/ui/sprite.hpp"

#include <cmath>

#include "engine/assets/resources.hpp"
#include "engine/render/texture.hpp"

namespace vistaloom {

Sprite Sprite::Of(std::shared_ptr<const Texture> texture) {
    Sprite sprite;
    sprite.texture = std::move(texture);
    return sprite;
}

Sprite Sprite::LoadResource(const std::string& relativePath) {
    const auto path = Resources::Resolve(relativePath);
    try {
        return Of(std::make_shared<Texture>(ReadImage(path)));
    } catch (const ImageError& error) {
        // Rethrown so the error names the resource asked for.
        throw AssetError(relativePath, "", error.what());
    }
}

float Sprite::Aspect() const {
    if (!texture || texture->Height() <= 0) {
        return 1.0f;
    }
    // The absolute value lets flipped coordinates work; half the width of a 512 by 256 texture
    // gives an aspect of 1.
    const float width = static_cast<float>(texture->Width()) * std::abs(uvMax.x - uvMin.x);
    const float height = static_cast<float>(texture->Height()) * std::abs(uvMax.y - uvMin.y);
    return height > 0.0f ? width / height : 1.0f;
}

}  // namespace vistaloom
