// Grows a triangle outward by a small distance, texture coordinates carried along, so triangles
// that meet edge to edge leave no crack where their shared corners, placed through different
// transforms, round a hair apart: the overlap shows the same texels from both sides.
#pragma once

#include "engine/render/render_frame.hpp"

namespace vistaloom {

class EdgeBleed {
public:
    // How far a corner may move, in `distance`s, however sharp its angle.
    static constexpr float MITRE_LIMIT = 4.0f;

    // Moves every edge of the triangle `corners[0..2]` outward by `distance` (world units), within
    // the mitre limit, and its texture coordinates with it; a triangle without area is left alone.
    static void Grow(WorldVertex* corners, float distance);
};

}  // namespace vistaloom
