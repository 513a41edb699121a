// The desktop photo gallery: an album is a folder in the user's pictures folder, and a saved
// image a file in it, written whole or not at all. The answer comes on the next Update.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/gallery_saver.hpp"

namespace vistaloom {

class DesktopGallerySaver : public GallerySaver {
public:
    static constexpr int JPEG_QUALITY = 90;

    explicit DesktopGallerySaver(std::filesystem::path picturesFolder);

    // A name that could leave the album (a separator, "..") is stored with those characters
    // replaced; an existing file of that name is replaced.
    void SaveImageToGallery(const Image& image, const std::string& album,
                            const std::string& fileName, GallerySaveCallback onDone) override;
    // Answers the saves made since the last call. Main thread, each frame.
    void Update();

private:
    struct Answer {
        GallerySaveCallback onDone;
        bool success;
        std::string path;
    };

    std::filesystem::path picturesFolder;
    std::vector<Answer> answers;
};

}  // namespace vistaloom
