// Textures from image files in the resource folder.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/resources.hpp"
#include "engine/render/texture.hpp"

namespace vistaloom {

class TextureLoader {
public:
    // Decodes the image at a resource path (as "Pictures/sea/4.png") into a new texture; throws
    // AssetError naming the file when it is missing or not an image.
    static std::shared_ptr<Texture> Load(const std::string& relativePath);
};

}  // namespace vistaloom
