/*
 * Parks each callback until the test answers; the swap lets a callback ask for another image
 * without being answered in the same round.
 */
#include "platform/fake_image_picker.hpp"

namespace vistaloom {

void FakeImagePicker::PickImage(ImagePickedCallback onPicked) {
    ++requests;
    pending.push_back(std::move(onPicked));
}

int FakeImagePicker::Answer(const std::optional<std::filesystem::path>& file) {
    std::vector<ImagePickedCallback> answering;
    answering.swap(pending);
    for (const ImagePickedCallback& callback : answering) {
        callback(file);
    }
    return static_cast<int>(answering.size());
}

}  // namespace vistaloom
