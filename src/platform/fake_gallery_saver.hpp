// The gallery saver's test double: keeps every saved image and answers the pending saves when
// the test says how they went.
#pragma once

#include <vector>

#include "platform/gallery_saver.hpp"

namespace vistaloom {

class FakeGallerySaver : public GallerySaver {
public:
    struct Saved {
        Image image;
        std::string album;
        std::string fileName;
    };

    void SaveImageToGallery(const Image& image, const std::string& album,
                            const std::string& fileName, GallerySaveCallback onDone) override;

    const std::vector<Saved>& Saves() const { return saves; }
    // Answers every pending save; a success reports album/fileName as the path. Returns how many.
    int Answer(bool success);

private:
    std::vector<Saved> saves;
    std::vector<std::pair<std::string, GallerySaveCallback>> pending;
};

}  // namespace vistaloom
