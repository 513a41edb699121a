// The image picker's test double: counts the requests and answers the pending ones with the
// file (or the cancel) the test gives.
#pragma once

#include <vector>

#include "platform/image_picker.hpp"

namespace vistaloom {

class FakeImagePicker : public ImagePicker {
public:
    void PickImage(ImagePickedCallback onPicked) override;

    // Requests so far.
    int Requests() const { return requests; }
    // Requests not answered yet.
    int Pending() const { return static_cast<int>(pending.size()); }
    // Answers every pending request with `file` (nothing = cancelled); returns how many.
    int Answer(const std::optional<std::filesystem::path>& file);
    // Answers every pending request as cancelled; returns how many.
    int Cancel() { return Answer(std::nullopt); }

private:
    int requests = 0;
    std::vector<ImagePickedCallback> pending;
};

}  // namespace vistaloom
