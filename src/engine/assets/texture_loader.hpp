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
    // The image at a resource path decoded, for pixels nothing draws; throws as Load does.
    static Image LoadImage(const std::string& relativePath);
    // Starts decoding the image at a resource path on a worker thread, so that a Load of the same
    // path soon after (the first picture, while the window opens) finds it decoded. One image at
    // a time; one not loaded goes when the world ends. Without threads it does nothing.
    static void Prefetch(const std::string& relativePath);
};

}  // namespace vistaloom
