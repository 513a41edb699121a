// The signed distance field of a glyph outline, as the glyph atlas stores it: for each pixel of a
// box, the distance to the nearest point of the outline, scaled about an on-edge value (higher
// inside) and clamped to 0..255. Pixel for pixel the same bytes as the font library's own field;
// faster because a pixel only looks at the outline near it. Beyond the distance at which the
// value is clamped nothing changes the byte, so each pixel starts its search there and skips
// edges farther away; the inside test takes its crossings from a list made once per row.
#pragma once

#include <cstdint>
#include <vector>

namespace vistaloom {

// One step of an outline in font units, y up: a move to (x, y), a line to it, or a quadratic
// curve to it through (cx, cy). Other steps (cubic curves) add nothing to the field.
struct OutlineStep {
    enum class EKind { Move, Line, Curve, Other };
    EKind kind = EKind::Move;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DistanceFieldSettings {
    // Pixels per font unit.
    float scale = 1.0f;
    // The pixel box, y down, padding included: columns x0..x1-1, rows y0..y1-1.
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The value on the outline, and how much it changes per pixel of distance.
    std::uint8_t onEdge = 128;
    float perPixel = 1.0f;
};

class OutlineDistanceField {
public:
    // The field of `outline` over the box, row-major, top row first.
    static std::vector<std::uint8_t> Render(const std::vector<OutlineStep>& outline,
                                            const DistanceFieldSettings& settings);
};

}  // namespace vistaloom
