// A picture's texels as a texture takes them: rows bottom first (v = 0 is the bottom of the
// picture), colour premultiplied so filtering and mipmaps do not bleed the colour of transparent
// pixels, in the picture's own format. Made a band of rows at a time and mipmap level by level
// in one buffer, so uploading never holds a second copy of the whole picture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image.hpp"

namespace vistaloom {

class GpuTexels {
public:
    // Rows [firstRow, firstRow + rowCount) of level 0, counted from the bottom, into `out`
    // (rowCount x the image's row bytes).
    static void Rows(const Image& image, int firstRow, int rowCount, std::uint8_t* out);
    // Mipmap level 1: each texel the mean of the two by two of level 0 below it (one or two at an
    // odd edge). Sets the level's size.
    static std::vector<std::uint8_t> FirstMipLevel(const Image& image, int& width, int& height);
    // Turns a level of width x height texels of `channels` components into the next smaller one
    // in the same buffer, its texels first; sets the new size.
    static void HalveInPlace(std::uint8_t* texels, int channels, int& width, int& height);
};

}  // namespace vistaloom
