/*
 * Reads a texture's pixels into an image the caller owns, warning in the log when the result is
 * empty.
 */
#include "services/extension_method.hpp"

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"

namespace vistaloom {

Image ExtensionMethod::DeCompress(const Texture& source) {
    Image copy = source.ReadablePixels();
    if (copy.Empty()) {
        LogWarning("a texture has neither pixels nor a GPU copy to read back");
    }
    return copy;
}

}  // namespace vistaloom
