// Which GPU copies of textures released when unseen (Texture::releasedWhenUnseen) to let go at the
// end of a frame: a copy goes once it has not been drawn for `unseenFrames` frames, and, the least
// recently drawn first, while all of them together hold more than `capacityBytes`. A copy drawn
// in the frame just ended always stays, so what is on screen is never taken from under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vistaloom {

class Texture;

class UnseenTextureCache {
public:
    UnseenTextureCache(std::size_t capacityBytes, std::uint64_t unseenFrames);

    // The texture's copy, `bytes` large, was made or drawn in the current frame.
    void Drawn(const Texture& texture, std::size_t bytes);
    // The copy went by other means (its texture changed or went); nothing when it is not held.
    void Forget(const Texture& texture);
    // Ends the frame: the textures whose copies are to go now, no longer counted here.
    std::vector<const Texture*> EndFrame();
    // Bytes of the copies held.
    std::size_t Bytes() const { return bytes; }

private:
    struct Entry {
        std::size_t bytes;
        std::uint64_t lastDrawn;
    };

    void Drop(std::unordered_map<const Texture*, Entry>::iterator entry,
              std::vector<const Texture*>& dropped);

    std::size_t capacity;
    std::uint64_t unseenFrames;
    std::uint64_t frame = 0;
    std::size_t bytes = 0;
    std::unordered_map<const Texture*, Entry> entries;
};

}  // namespace vistaloom
