#include "engine/assets/texture_loader.hpp"

#include <future>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/core/thread_support.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

struct Prefetched {
    std::string relativePath;
    std::future<Image> pixels;
};

Prefetched& PrefetchSlot() {
    static Prefetched slot;
    return slot;
}

// The prefetched pixels of this path, waited for, or a fresh decode.
Image Decode(const std::string& relativePath, const std::filesystem::path& path) {
    Prefetched& slot = PrefetchSlot();
    if (slot.relativePath == relativePath && slot.pixels.valid()) {
        slot.relativePath.clear();
        return slot.pixels.get();
    }
    return ReadImage(path);
}

// What `decode` gives, its failure told as the resource's.
template <typename Decoder>
Image Decoded(const std::string& relativePath, Decoder decode) {
    try {
        return decode();
    } catch (const ImageError& error) {
        throw AssetError(relativePath, "",
                         std::string("is not a readable image (") + error.what() + ")");
    }
}

}  // namespace

void TextureLoader::Prefetch(const std::string& relativePath) {
    if (!CAN_START_THREADS) {
        return;  // decoded when it is loaded
    }
    Prefetched& slot = PrefetchSlot();
    World::AddStaticReset(&slot, [] { PrefetchSlot() = Prefetched{}; });
    try {
        const std::filesystem::path path = Resources::Resolve(relativePath);
        slot.pixels = std::async(std::launch::async, [path] { return ReadImage(path); });
        slot.relativePath = relativePath;
    } catch (const AssetError& error) {
        LogWarning("not prefetched: ", error.what());
    } catch (const std::system_error&) {
        // No threads here: the picture is decoded when it is loaded.
    }
}

std::shared_ptr<Texture> TextureLoader::Load(const std::string& relativePath) {
    const std::filesystem::path path = Resources::Resolve(relativePath);
    // Decoded now, so a bad file is reported here; read again only if the GPU copy must be made
    // again.
    return std::make_shared<Texture>(
        Decoded(relativePath, [&] { return Decode(relativePath, path); }), [path, relativePath] {
            try {
                return ReadImage(path);
            } catch (const ImageError& error) {
                LogError("texture ", relativePath, " cannot be read again: ", error.what());
                return Image();
            }
        });
}

Image TextureLoader::LoadImage(const std::string& relativePath) {
    const std::filesystem::path path = Resources::Resolve(relativePath);
    return Decoded(relativePath, [&] { return ReadImage(path); });
}

}  // namespace vistaloom
