// The device's photo gallery: an image saved into a named album, with an answer on the main
// thread. A file name without a ".jpg" or ".jpeg" ending is stored as PNG with ".png" added.
// Implementations: DesktopGallerySaver (the user's pictures folder) and FakeGallerySaver.
#pragma once

#include <functional>
#include <string>

#include "engine/render/image.hpp"

namespace vistaloom {

// Whether it was stored and, when it was, the stored file's path.
using GallerySaveCallback = std::function<void(bool success, const std::string& path)>;

class GallerySaver {
public:
    virtual ~GallerySaver() = default;

    // Saves `image` into `album` under `fileName`; onDone runs once, later, on the main thread.
    virtual void SaveImageToGallery(const Image& image, const std::string& album,
                                    const std::string& fileName, GallerySaveCallback onDone) = 0;
};

}  // namespace vistaloom
