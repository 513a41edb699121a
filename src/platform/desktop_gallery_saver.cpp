/*
 * Writes pictures into album folders at once but keeps each outcome in `answers` until Update
 * hands it to its callback, so a callback does not run inside the save that it belongs to.
 */
#include "platform/desktop_gallery_saver.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/log.hpp"
#include "platform/file_writer.hpp"

namespace vistaloom {
namespace {

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
               // Only the character from `text` is lowered, so `ending` must be given in lower
               // case: "A.JPG" matches ".jpg".
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// One path component, never "." or "..", with no separator or NUL in it.
std::string SafeComponent(std::string name) {
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; }, '_');
    // "../x" has already become ".._x" here; a bare ".." becomes "_.." and an empty name "_".
    if (name.empty() || name == "." || name == "..") {
        name = "_" + name;
    }
    return name;
}

}  // namespace

DesktopGallerySaver::DesktopGallerySaver(std::filesystem::path folder)
    : picturesFolder(std::move(folder)) {}

void DesktopGallerySaver::SaveImageToGallery(const Image& image, const std::string& album,
                                             const std::string& fileName,
                                             GallerySaveCallback onDone) {
    const bool jpeg = EndsWith(fileName, ".jpg") || EndsWith(fileName, ".jpeg");
    // The name picks the format: "a.jpeg" is stored as JPEG under that name, while "a" becomes the
    // PNG "a.png".
    const std::string stored = SafeComponent(jpeg ? fileName : fileName + ".png");
    const std::filesystem::path folder = picturesFolder / SafeComponent(album);
    const std::filesystem::path path = folder / stored;
    Answer answer{std::move(onDone), false, ""};
    try {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw FileWriteError(folder.string() + ": " + error.message());
        }
        WriteFileReplacing(path, jpeg ? EncodeJpeg(image, JPEG_QUALITY) : EncodePng(image));
        answer.success = true;
        answer.path = path.string();
    } catch (const std::runtime_error& failure) {
        // The answer keeps its initial false and empty path, so a failed save is still answered.
        LogWarning("gallery: the picture was not saved: ", failure.what());
    }
    answers.push_back(std::move(answer));
}

void DesktopGallerySaver::Update() {
    std::vector<Answer> due;
    // Swapped out first, so a callback may save another picture: that answer lands in the emptied
    // list and waits for the next Update.
    due.swap(answers);
    for (const Answer& answer : due) {
        if (answer.onDone) {
            answer.onDone(answer.success, answer.path);
        }
    }
}

}  // namespace vistaloom
