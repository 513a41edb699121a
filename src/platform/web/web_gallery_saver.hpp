// The browser's stand-in for the photo gallery: the picture is downloaded, which phones put with
// the player's files and photos. The album is part of the file's name.
#pragma once

#include "platform/gallery_saver.hpp"
#include "platform/web/page_files.hpp"

namespace vistaloom {

class WebGallerySaver : public GallerySaver {
public:
    explicit WebGallerySaver(PageFiles& files);

    void SaveImageToGallery(const Image& image, const std::string& album,
                            const std::string& fileName, GallerySaveCallback onDone) override;

private:
    PageFiles& files;
};

}  // namespace vistaloom
