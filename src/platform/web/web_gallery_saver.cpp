/*
 * Encodes an image and hands it to the browser as a download, in the format its file name's ending
 * selects. A failed encode answers onDone at once; otherwise the answer waits for the download's
 * outcome.
 */
#include "platform/web/web_gallery_saver.hpp"

#include <vector>

#include "engine/core/log.hpp"

namespace vistaloom {
namespace {

bool EndsWith(const std::string& text, const std::string& ending) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

WebGallerySaver::WebGallerySaver(PageFiles& pageFiles) : files(pageFiles) {}

void WebGallerySaver::SaveImageToGallery(const Image& image, const std::string& album,
                                         const std::string& fileName, GallerySaveCallback onDone) {
    const bool jpeg = EndsWith(fileName, ".jpg") || EndsWith(fileName, ".jpeg");
    std::vector<std::uint8_t> bytes;
    try {
        bytes = jpeg ? EncodeJpeg(image, 92) : EncodePng(image);
    } catch (const ImageError& error) {
        LogWarning("gallery: cannot encode ", fileName, ": ", error.what());
        onDone(false, "");
        return;
    }
    // A download has no album, so it becomes a prefix: "Trips" and "cat" give "Trips - cat.png".
    const std::string name = (album.empty() ? "" : album + " - ") + fileName + (jpeg ? "" : ".png");
    files.Download(bytes, name, jpeg ? "image/jpeg" : "image/png",
                   [onDone, name](EPageFileOutcome outcome) {
                       onDone(outcome == EPageFileOutcome::Downloaded, name);
                   });
}

}  // namespace vistaloom
