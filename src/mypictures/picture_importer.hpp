// Turns an image file the player brought in into a square picture of the catalogue's size,
// safely: the file's size and its header (format, width, height) are checked before anything is
// decoded, so a huge file or one that only claims to be an image is refused without holding its
// pixels; a file the decoder cannot finish (cut short, damaged) is refused too. The picture is
// the largest square around the image's centre, scaled with a filter that averages what it
// shrinks. PNG and JPEG are read; anything else is unreadable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/image.hpp"

namespace vistaloom {

class PictureImporter {
public:
    // Largest file, widest side and most pixels taken (a 48-megapixel phone photo fits).
    static constexpr std::uintmax_t MAX_FILE_BYTES = 40u * 1024u * 1024u;
    static constexpr int MAX_SIDE = 8192;
    static constexpr std::int64_t MAX_PIXELS = 50'000'000;
    // The catalogue's pictures are this many pixels a side.
    static constexpr int PICTURE_SIZE = 1024;

    static constexpr const char* TOO_LARGE_MESSAGE =
        "This picture is too large (up to 40 MB and 8192 pixels a side)";
    static constexpr const char* UNREADABLE_MESSAGE =
        "This file can't be used as a picture (PNG or JPEG only)";

    struct Result {
        // PICTURE_SIZE a side when the file was taken; empty otherwise.
        Image picture;
        // What to tell the player when it was not; empty when it was.
        std::string refusal;
        // Why, for the developer log.
        std::string reason;
    };

    // Reads `file` and makes its square picture `size` pixels a side.
    static Result Read(const std::filesystem::path& file, int size = PICTURE_SIZE);
    // The largest square around the image's centre, scaled to `size` a side.
    static Image SquarePicture(const Image& image, int size);

    PictureImporter() = delete;
};

}  // namespace vistaloom
