#include "engine/assets/texture_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/render/image.hpp"

namespace vistaloom {

std::shared_ptr<Texture> TextureLoader::Load(const std::string& relativePath) {
    const std::filesystem::path path = Resources::Resolve(relativePath);
    try {
        // Decoded now, so a bad file is reported here; read again only if the GPU copy must be
        // made again.
        return std::make_shared<Texture>(ReadImage(path), [path, relativePath] {
            try {
                return ReadImage(path);
            } catch (const ImageError& error) {
                LogError("texture ", relativePath, " cannot be read again: ", error.what());
                return Image();
            }
        });
    } catch (const ImageError& error) {
        throw AssetError(relativePath, "",
                         std::string("is not a readable image (") + error.what() + ")");
    }
}

}  // namespace vistaloom
