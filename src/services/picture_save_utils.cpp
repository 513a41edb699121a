/*
 * Blends a picture over the centre of a background and passes the result on, as a JPEG file for
 * the share sheet or as pixels for the gallery saver. Separate static flags allow one share and
 * one save at a time: a request sets its flag and remembers the picture's name, and the matching
 * callback clears the flag, reports the outcome and builds the analytics event from that name.
 * Init has to come first, since without its services a request ends as a failure.
 */
#include "services/picture_save_utils.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analytics/analytics_events.hpp"
#include "analytics/analytics_wrapper.hpp"
#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "platform/file_writer.hpp"
#include "platform/gallery_saver.hpp"
#include "platform/toast.hpp"
#include "services/extension_method.hpp"

namespace vistaloom {
namespace {

// Channel value 0..255 of a blend computed in 0..1, to the nearest step.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The picture, scaled down with its shape kept where it would overrun the background.
Image FitInside(Image picture, const Image& background) {
    if (picture.width <= background.width && picture.height <= background.height) {
        return picture;
    }
    // The smaller ratio wins so that both sides fit: a 2560 x 1000 picture on a 1280 x 1600
    // background has ratios 0.5 and 1.6 and becomes 1280 x 500. Compose returns before this for
    // empty images.
    const float scale = std::min(static_cast<float>(background.width) / picture.width,
                                 static_cast<float>(background.height) / picture.height);
    // Truncation could take a very thin picture to 0, and float error could carry a side past the
    // background, where AddWatermark would run outside it.
    const int width = std::clamp(static_cast<int>(picture.width * scale), 1, background.width);
    const int height = std::clamp(static_cast<int>(picture.height * scale), 1, background.height);
    Log("share: the picture (", picture.width, "x", picture.height,
        ") is larger than the background; scaled to ", width, "x", height);
    return ResizeImage(picture, width, height);
}

}  // namespace

bool PictureSaveUtils::saving = false;
bool PictureSaveUtils::sharing = false;
std::string PictureSaveUtils::lastName;
PictureSaveUtils::Services PictureSaveUtils::services;

void PictureSaveUtils::Init(const Services& given) {
    services = given;
    // The flags are reset with the services, because one left set by an unanswered request would
    // make later requests of its kind return at once.
    World::AddStaticReset(&services, [] {
        services = Services{};
        saving = false;
        sharing = false;
        lastName.clear();
    });
}

std::filesystem::path PictureSaveUtils::SharePath() {
    return services.cacheFolder / SHARE_FILE_NAME;
}

Image& PictureSaveUtils::AddWatermark(Image& background, const Image& watermark) {
    const int x0 = (background.width - watermark.width) / 2;
    const int y0 = (background.height - watermark.height) / 2;
    // Rows are stored top first; the centring counts rows from the bottom, so an odd spare row
    // stays at the top.
    for (int x = x0; x < x0 + watermark.width; ++x) {
        for (int j = 0; j < watermark.height; ++j) {
            // With 5 background rows and 2 watermark rows, y0 is 1: the loop fills rows 3 and 2,
            // leaving two rows above and one below.
            const int backgroundRow = background.height - 1 - (y0 + j);
            const int pictureRow = watermark.height - 1 - j;
            const glm::vec4 b = glm::vec4(background.At(x, backgroundRow)) / 255.0f;
            const glm::vec4 p = glm::vec4(watermark.At(x - x0, pictureRow)) / 255.0f;
            const float t = std::clamp(p.a, 0.0f, 1.0f);
            // Alpha 0 keeps the background and alpha 1 replaces it. For a background channel of
            // 100, a picture channel of 200 and alpha 51 (0.2), the result is 120.
            const glm::vec4 blended = b + (p - b) * t;
            background.Set(
                x, backgroundRow,
                {ToByte(blended.r), ToByte(blended.g), ToByte(blended.b), ToByte(blended.a)});
        }
    }
    return background;
}

Image PictureSaveUtils::Compose(const Texture& picture, const Texture& background) {
    return Compose(ExtensionMethod::DeCompress(picture), ExtensionMethod::DeCompress(background));
}

Image PictureSaveUtils::Compose(Image picture, Image background) {
    // There is nothing to blend if either is empty, so the result is empty only when the
    // background is.
    if (background.Empty() || picture.Empty()) {
        return background;
    }
    // Moved, never copied: the share image is large (a 1280 x 1600 background).
    AddWatermark(background, FitInside(std::move(picture), background));
    // Returned by name so that it is moved; returning the reference from AddWatermark would copy
    // the pixels.
    return background;
}

void PictureSaveUtils::ShareCurrentPicture(const Texture& picture, const Texture& background,
                                           const std::string& name) {
    // Checked before decoding, so that an ignored request does not pay for reading back two
    // textures.
    if (sharing) {
        return;
    }
    ShareCurrentPicture(ExtensionMethod::DeCompress(picture),
                        ExtensionMethod::DeCompress(background), name);
}

void PictureSaveUtils::ShareCurrentPicture(Image picture, Image background,
                                           const std::string& name) {
    if (sharing) {
        return;
    }
    // Each early return below goes through ShareCallback, which clears this flag; a new way out
    // must do the same or later shares are ignored.
    sharing = true;
    lastName = name;
    if (services.cacheFolder.empty()) {
        LogWarning("share: no cache folder to write the picture to");
        ShareCallback(EShareResult::NotShared, "");
        return;
    }
    const std::filesystem::path path = SharePath();
    try {
        const Image composed = Compose(std::move(picture), std::move(background));
        // The file must be complete before the share sheet opens, because the request carries only
        // its path.
        WriteFileReplacing(path, EncodeJpeg(composed, JPEG_QUALITY));
    } catch (const std::runtime_error& error) {
        LogWarning("share: ", error.what());
        ShareCallback(EShareResult::NotShared, "");
        return;
    }
    if (services.shareSheet == nullptr) {
        Log("share: no share sheet; the picture was written to ", path.string());
        ShareCallback(EShareResult::NotShared, "");
        return;
    }
    ShareRequest request;
    request.file = path;
    request.link = services.shareLink;
    request.text = SHARE_TEXT;
    services.shareSheet->Share(request, &PictureSaveUtils::ShareCallback);
}

void PictureSaveUtils::ShareCallback(EShareResult result, const std::string& shareTarget) {
    // Cleared before the result is looked at, so an undetermined answer, which shows no toast,
    // still ends the share.
    sharing = false;
    switch (result) {
        case EShareResult::Undetermined:
            return;
        case EShareResult::Shared:
            ShowToast(SHARED_MESSAGE);
            AnalyticsWrapper::Track(AnalyticsEvents::LEVEL_SHARE_KEY +
                                    AnalyticsWrapper::EventKey(lastName));
            if (!shareTarget.empty()) {
                Log("shared to ", shareTarget);
            }
            return;
        case EShareResult::NotShared:
            ShowToast(SHARE_FAILED_MESSAGE);
            return;
    }
    throw std::out_of_range("unknown share result");
}

void PictureSaveUtils::SaveCurrentPicture(const Texture& picture, const Texture& background,
                                          const std::string& name) {
    if (saving) {
        return;
    }
    saving = true;
    lastName = name;
    ShowToast(SAVING_MESSAGE);
    const Image composed = Compose(picture, background);
    if (services.gallerySaver == nullptr || composed.Empty()) {
        SaveCallback(false, "");
        return;
    }
    services.gallerySaver->SaveImageToGallery(composed, ALBUM, name,
                                              &PictureSaveUtils::SaveCallback);
}

void PictureSaveUtils::SaveCallback(bool success, const std::string& path) {
    saving = false;
    ShowToast(success ? SAVED_MESSAGE : SAVE_FAILED_MESSAGE);
    if (success) {
        Log("picture saved to ", path);
    }
    // Sent for failed saves as well, whereas the share event is sent only for a confirmed share.
    AnalyticsWrapper::Track(AnalyticsEvents::LEVEL_SAVE_KEY + AnalyticsWrapper::EventKey(lastName));
}

void PictureSaveUtils::ShowToast(const char* message) {
    if (services.toast != nullptr) {
        services.toast->Show(message);
    }
}

}  // namespace vistaloom
