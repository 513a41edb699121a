#include "services/picture_share_service.hpp"

#include <utility>

#include "engine/assets/texture_loader.hpp"
#include "engine/core/log.hpp"
#include "services/picture_save_utils.hpp"

namespace vistaloom {

void PictureShareService::ShareCurrentPicture(const std::string& picture,
                                              const std::string& background,
                                              const std::string& name) {
    // Pixels, not textures: nothing draws them, and the share takes them without a copy. The
    // larger background is decoded first: a decode holds about two copies of its image for a
    // moment, and those of the smaller picture then come on top of the background, not the
    // background's on top of the picture.
    Image pictureImage;
    Image backgroundImage;
    try {
        backgroundImage = TextureLoader::LoadImage(background);
        pictureImage = TextureLoader::LoadImage(picture);
    } catch (const AssetError& error) {
        LogWarning("share: ", error.what());
        PictureSaveUtils::ShareCallback(EShareResult::NotShared, "");
        return;
    }
    PictureSaveUtils::ShareCurrentPicture(std::move(pictureImage), std::move(backgroundImage),
                                          name);
}

bool PictureShareService::IsSharing() const {
    return PictureSaveUtils::Sharing();
}

}  // namespace vistaloom
