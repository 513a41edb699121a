/*
 * Keeps a running byte total beside the map of copies, so every insert, resize and erase must
 * adjust both. Drawn stamps entries with the current frame number; EndFrame compares those stamps,
 * evicts by age and then by size, and only then advances the number. Textures serve purely as
 * address keys and are never dereferenced here.
 */
#include "engine/render/unseen_texture_cache.hpp"

#include <algorithm>

namespace vistaloom {

UnseenTextureCache::UnseenTextureCache(std::size_t capacityBytes, std::uint64_t framesUnseen)
    : capacity(capacityBytes), unseenFrames(framesUnseen) {}

void UnseenTextureCache::Drawn(const Texture& texture, std::size_t copyBytes) {
    auto [entry, added] = entries.try_emplace(&texture, Entry{copyBytes, frame});
    if (!added) {
        // The old size leaves the total before it is overwritten: a copy going from 400 to 100
        // bytes takes 1000 to 600, then 700.
        bytes -= entry->second.bytes;
        entry->second = {copyBytes, frame};
    }
    bytes += copyBytes;
}

void UnseenTextureCache::Forget(const Texture& texture) {
    const auto entry = entries.find(&texture);
    if (entry != entries.end()) {
        bytes -= entry->second.bytes;
        entries.erase(entry);
    }
}

void UnseenTextureCache::Drop(std::unordered_map<const Texture*, Entry>::iterator entry,
                              std::vector<const Texture*>& dropped) {
    dropped.push_back(entry->first);
    bytes -= entry->second.bytes;
    entries.erase(entry);
}

std::vector<const Texture*> UnseenTextureCache::EndFrame() {
    std::vector<const Texture*> dropped;
    for (auto entry = entries.begin(); entry != entries.end();) {
        // Taken first because Drop erases the entry, which invalidates its iterator but no others.
        const auto next = std::next(entry);
        // With `unseenFrames` 3, a copy last drawn in frame 10 goes at the end of frame 13.
        if (frame - entry->second.lastDrawn >= unseenFrames) {
            Drop(entry, dropped);
        }
        entry = next;
    }
    while (bytes > capacity) {
        const auto oldest = std::min_element(entries.begin(), entries.end(), [](auto& a, auto& b) {
            return a.second.lastDrawn < b.second.lastDrawn;
        });
        // If even the oldest was drawn this frame, all were, so the total may stay above capacity.
        if (oldest == entries.end() || oldest->second.lastDrawn == frame) {
            break;
        }
        Drop(oldest, dropped);
    }
    ++frame;
    return dropped;
}

}  // namespace vistaloom
