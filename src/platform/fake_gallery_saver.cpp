/*
 * Records each save and parks its callback until Answer runs them all with one outcome.
 */
#include "platform/fake_gallery_saver.hpp"

namespace vistaloom {

void FakeGallerySaver::SaveImageToGallery(const Image& image, const std::string& album,
                                          const std::string& fileName, GallerySaveCallback onDone) {
    saves.push_back({image, album, fileName});
    pending.emplace_back(album + "/" + fileName, std::move(onDone));
}

int FakeGallerySaver::Answer(bool success) {
    std::vector<std::pair<std::string, GallerySaveCallback>> answering;
    // Emptied before any callback runs, so a save made from a callback waits for the next Answer.
    answering.swap(pending);
    for (const auto& [path, callback] : answering) {
        callback(success, success ? path : std::string());
    }
    return static_cast<int>(answering.size());
}

}  // namespace vistaloom
