// Helpers on engine types that the device services need.
#pragma once

#include "engine/render/image.hpp"

namespace vistaloom {

class Texture;

class ExtensionMethod {
public:
    ExtensionMethod() = delete;

    // A new, readable copy of the whole texture (straight alpha, top row first). A texture that
    // kept no pixels of its own is read back from its GPU copy; one with neither gives an empty
    // image.
    static Image DeCompress(const Texture& source);
};

}  // namespace vistaloom
