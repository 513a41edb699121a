// The game controller's share handler: loads the picture and the share background named by
// resource path and shares them through PictureSaveUtils. An image that cannot be loaded makes
// the share fail as the player would see any failed share.
#pragma once

#include "game/picture_sharer.hpp"

namespace vistaloom {

class PictureShareService : public PictureSharer {
public:
    void ShareCurrentPicture(const std::string& picture, const std::string& background,
                             const std::string& name) override;
    bool IsSharing() const override;
};

}  // namespace vistaloom
