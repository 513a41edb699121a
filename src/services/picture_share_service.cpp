#include "services/picture_share_service.hpp"

#include "engine/assets/texture_loader.hpp"
#include "engine/core/log.hpp"
#include "services/picture_save_utils.hpp"

namespace vistaloom {

void PictureShareService::ShareCurrentPicture(const std::string& picture,
                                              const std::string& background,
                                              const std::string& name) {
    std::shared_ptr<Texture> pictureTexture;
    std::shared_ptr<Texture> backgroundTexture;
    try {
        pictureTexture = TextureLoader::Load(picture);
        backgroundTexture = TextureLoader::Load(background);
    } catch (const AssetError& error) {
        LogWarning("share: ", error.what());
        PictureSaveUtils::ShareCallback(EShareResult::NotShared, "");
        return;
    }
    PictureSaveUtils::ShareCurrentPicture(*pictureTexture, *backgroundTexture, name);
}

}  // namespace vistaloom
