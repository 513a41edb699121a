// Clips the triangles of one cut against its outline, one after another, giving exactly what
// ClipperHelper::clip gives for each. It converts the outline to the integer grid once and keeps
// one clipper and its buffers for all triangles; a counter-clockwise triangle that lies wholly
// inside a convex outline skips the clipping library: its result is the triangle on the grid,
// starting after its lowest corner, which is the order the library returns it in.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace vistaloom {

class OutlineClipper {
public:
    explicit OutlineClipper(const std::vector<glm::vec2>& outline);
    ~OutlineClipper();
    OutlineClipper(const OutlineClipper&) = delete;
    OutlineClipper& operator=(const OutlineClipper&) = delete;

    // The polygons of the intersection of `triangle` with the outline (world units, the clipping
    // library's order); the list stays valid until the next call.
    const std::vector<std::vector<glm::vec2>>& Clip(const std::array<glm::vec2, 3>& triangle);

private:
    struct Library;
    using GridPoint = std::array<std::int64_t, 2>;

    // True when the triangle on the grid lies wholly inside the outline and its corners are
    // ones the library keeps in the order described above.
    bool InsideConvexOutline(const std::array<GridPoint, 3>& corners) const;

    std::vector<GridPoint> outlineGrid;
    bool convex = false;
    std::unique_ptr<Library> library;
    std::vector<std::vector<glm::vec2>> result;
};

}  // namespace vistaloom
