#include "engine/assets/texture_loader.hpp"

#include "engine/render/image.hpp"

namespace vistaloom {

std::shared_ptr<Texture> TextureLoader::Load(const std::string& relativePath) {
    const std::filesystem::path path = Resources::Resolve(relativePath);
    try {
        return std::make_shared<Texture>(ReadImage(path));
    } catch (const ImageError& error) {
        throw AssetError(relativePath, "",
                         std::string("is not a readable image (") + error.what() + ")");
    }
}

}  // namespace vistaloom
