// Lets the player choose an image file of their own: the desktop's file chooser, the browser's
// file picker (on a phone: the camera or the photo library), or a scripted double in tests.
// Implementations: DesktopImagePicker, WebImagePicker and FakeImagePicker.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace vistaloom {

// The chosen file, or nothing when the player cancelled or no chooser could open.
using ImagePickedCallback = std::function<void(std::optional<std::filesystem::path>)>;

class ImagePicker {
public:
    virtual ~ImagePicker() = default;

    // Opens the chooser. onPicked runs once, later, on the main thread, with the path of a local
    // file the game may read (on the web, a copy in the page's in-memory file system). At most
    // one request is open: asked again before answering, a picker answers one of the two with
    // nothing (the desktop the new one, its chooser being on screen; the web the old one, whose
    // picker the browser closed without a word).
    virtual void PickImage(ImagePickedCallback onPicked) = 0;
};

}  // namespace vistaloom
