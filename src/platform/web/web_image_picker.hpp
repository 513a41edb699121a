// The browser's file picker for the player's own pictures (on a phone it offers the camera and
// the photo library): a hidden <input type="file"> the page makes once and clicks from the game's
// tap, which browsers allow for a few seconds after a touch. The chosen file is copied into the
// page's in-memory file system under a name of our own (never the player's file name) and its
// path handed to the game through the queue. Files larger than MAX_BYTES are refused before
// they are read, with a toast.
#pragma once

#include <cstdint>

#include "engine/core/main_thread_queue.hpp"
#include "platform/image_picker.hpp"

namespace vistaloom {

class Toast;

class WebImagePicker : public ImagePicker {
public:
    static constexpr std::int64_t MAX_BYTES = 40 * 1024 * 1024;
    // Where the chosen files are copied; each new pick clears the copies of the last.
    static constexpr const char* PICKED_FOLDER = "/tmp/picked";
    static constexpr const char* TOO_LARGE_MESSAGE = "This picture is too large (up to 40 MB)";
    static constexpr const char* UNREADABLE_MESSAGE = "This file could not be read";

    // The page's answers to a request.
    enum class EOutcome { Picked, Cancelled, TooLarge, Unreadable };

    // The page has one picker; answers go through `queue`.
    explicit WebImagePicker(MainThreadQueue& queue);
    ~WebImagePicker() override;
    WebImagePicker(const WebImagePicker&) = delete;
    WebImagePicker& operator=(const WebImagePicker&) = delete;

    void PickImage(ImagePickedCallback onPicked) override;

    // Where to say that a file was refused; the scene's toast, set for each scene (may be null).
    void SetToast(Toast* sceneToast) { toast = sceneToast; }

    // For the page: how request `id` ended (the copy's path is kept in the page when picked).
    static void Answer(int id, EOutcome outcome);

private:
    void Finish(EOutcome outcome);

    MainThreadQueue& queue;
    Toast* toast = nullptr;
    int requestId = 0;
    ImagePickedCallback pending;
};

}  // namespace vistaloom
