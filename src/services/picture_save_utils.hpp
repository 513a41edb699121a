// Sharing and saving a finished picture: the picture is composed onto the centre of a share
// background, then either written as "shared img.jpg" (JPEG, quality 50) in the cache folder and
// handed to the share sheet with the store link and "Play with me #vistaloom", or saved into the
// gallery album "Vistaloom" as PNG. The outcome is told in a toast and an analytics event
// ("level_share_" / "level_save_" + the picture key with "_" for spaces).
//
// One share at a time: a request while one is under way (until the share sheet answers) is
// ignored, as a save request is while a save runs.
//
// A static utility: each scene sets its services with Init, and they are dropped with the scene;
// without a share sheet the file is still written and the share reported as failed. A picture
// larger than the background is scaled down, keeping its shape, to fit it.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/image.hpp"
#include "platform/share_sheet.hpp"

namespace vistaloom {

class GallerySaver;
class Texture;
class Toast;

class PictureSaveUtils {
public:
    static constexpr const char* SHARE_FILE_NAME = "shared img.jpg";
    static constexpr int JPEG_QUALITY = 50;
    static constexpr const char* SHARE_TEXT = "Play with me #vistaloom";
    static constexpr const char* ALBUM = "Vistaloom";
    static constexpr const char* SHARED_MESSAGE = "picture shared";
    static constexpr const char* SHARE_FAILED_MESSAGE = "share failed";
    static constexpr const char* SAVING_MESSAGE = "saving";
    static constexpr const char* SAVED_MESSAGE = "picture saved";
    static constexpr const char* SAVE_FAILED_MESSAGE = "save failed";

    struct Services {
        ShareSheet* shareSheet = nullptr;
        GallerySaver* gallerySaver = nullptr;
        Toast* toast = nullptr;
        // Where the shared file is written.
        std::filesystem::path cacheFolder;
        // The store short link sent with a share.
        std::string shareLink;
    };

    PictureSaveUtils() = delete;

    // The services requests go to until the world's statics are reset (not owned).
    static void Init(const Services& services);

    // Composes `picture` onto `background`, writes the JPEG and opens the share sheet; `name` is
    // the picture key.
    static void ShareCurrentPicture(const Texture& picture, const Texture& background,
                                    const std::string& name);
    // The same with the pictures' pixels, which it takes rather than copies.
    static void ShareCurrentPicture(Image picture, Image background, const std::string& name);
    // Composes the same image and saves it into the gallery; ignored while a save is running.
    static void SaveCurrentPicture(const Texture& picture, const Texture& background,
                                   const std::string& name);
    // Blends `watermark` over the centre of `background` by the watermark's alpha (colour and
    // alpha alike) and returns `background`. The watermark must fit inside the background.
    static Image& AddWatermark(Image& background, const Image& watermark);
    // The composed image of a share or save.
    static Image Compose(const Texture& picture, const Texture& background);
    // The same from the pixels, composed in `background`'s.
    static Image Compose(Image picture, Image background);

    // The share sheet's answer.
    static void ShareCallback(EShareResult result, const std::string& shareTarget);
    // The gallery saver's answer.
    static void SaveCallback(bool success, const std::string& path);

    // A gallery save is running.
    static bool Saving() { return saving; }
    // A share is under way: started, and not answered yet.
    static bool Sharing() { return sharing; }
    // The picture key of the last request.
    static const std::string& LastName() { return lastName; }
    // The file a share writes.
    static std::filesystem::path SharePath();

private:
    static void ShowToast(const char* message);

    static bool saving;
    static bool sharing;
    static std::string lastName;
    static Services services;
};

}  // namespace vistaloom
