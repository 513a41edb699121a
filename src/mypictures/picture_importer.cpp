/*
 * Turns a file into a square picture or a refusal, with the cheap checks first: file kind, size on
 * disk, header, and only then the full decode. A failing check returns at once through Refused,
 * which pairs the player's message with a reason for the log and leaves the picture empty.
 */
#include "mypictures/picture_importer.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace vistaloom {
namespace {

PictureImporter::Result Refused(const char* message, std::string reason) {
    PictureImporter::Result result;
    result.refusal = message;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

PictureImporter::Result PictureImporter::Read(const std::filesystem::path& file, int size) {
    // With an error code passed in, these calls report failure through it instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return Refused(UNREADABLE_MESSAGE, "not a file");
    }
    const std::uintmax_t bytesOnDisk = std::filesystem::file_size(file, error);
    if (error) {
        return Refused(UNREADABLE_MESSAGE, "its size cannot be read: " + error.message());
    }
    if (bytesOnDisk > MAX_FILE_BYTES) {
        return Refused(TOO_LARGE_MESSAGE, std::to_string(bytesOnDisk) + " bytes");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Refused(UNREADABLE_MESSAGE, "it cannot be opened");
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const std::optional<ImageHeader> header = ReadImageHeader(bytes.data(), bytes.size());
    if (!header || header->width <= 0 || header->height <= 0) {
        return Refused(UNREADABLE_MESSAGE, "no PNG or JPEG header");
    }
    // Widened before multiplying so that huge sides cannot overflow an int. The pixel limit
    // matters on its own: 8192 x 8192 passes both side limits but makes 67,108,864 pixels and is
    // refused.
    const std::int64_t pixels = static_cast<std::int64_t>(header->width) * header->height;
    if (header->width > MAX_SIDE || header->height > MAX_SIDE || pixels > MAX_PIXELS) {
        return Refused(TOO_LARGE_MESSAGE, std::to_string(header->width) + " x " +
                                              std::to_string(header->height) + " pixels");
    }
    Image decoded;
    try {
        decoded = DecodeImage(bytes.data(), bytes.size());
    } catch (const ImageError& decodeError) {
        return Refused(UNREADABLE_MESSAGE, decodeError.what());
    }
    Result result;
    result.picture = SquarePicture(decoded, size);
    return result;
}

Image PictureImporter::SquarePicture(const Image& image, int size) {
    const int side = std::min(image.width, image.height);
    // A 4000 x 3000 image gives side 3000, left 500 and top 0. An odd remainder rounds down, so
    // the extra pixel is cut from the right or bottom.
    const int left = (image.width - side) / 2;
    const int top = (image.height - side) / 2;
    return ResizeImageRegion(image, left, top, side, side, size, size);
}

}  // namespace vistaloom
