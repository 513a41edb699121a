// Sharing a finished picture: the picture's image composed onto a background, handed to the
// device's share sheet under a name (the picture key).
#pragma once

#include <string>

namespace vistaloom {

class PictureSharer {
public:
    virtual ~PictureSharer() = default;

    // Shares the image at resource path `picture` composed onto `background`, named `name`.
    virtual void ShareCurrentPicture(const std::string& picture, const std::string& background,
                                     const std::string& name) = 0;
    // True from a share's start until the share sheet has answered.
    virtual bool IsSharing() const = 0;
};

}  // namespace vistaloom
