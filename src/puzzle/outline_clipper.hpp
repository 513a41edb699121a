// Clips the triangles of one cut against its outline, one after another, giving exactly what
// ClipperHelper::clip gives for each. It converts the outline to the integer grid once and keeps
// one clipper and its buffers for all triangles; a counter-clockwise triangle that lies wholly
// inside a convex outline skips the clipping library: its result is the triangle on the grid,
// starting after its lowest corner (of two lowest, the one further right), which is the order the
// library returns it in. Given the triangles' corners up front, it puts each corner on the grid
// and tests it against the outline once, and takes triangles as corner indices.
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
    // Also the corners the triangles of the calls by index below are made of.
    OutlineClipper(const std::vector<glm::vec2>& outline, const std::vector<glm::vec2>& corners);
    ~OutlineClipper();
    OutlineClipper(const OutlineClipper&) = delete;
    OutlineClipper& operator=(const OutlineClipper&) = delete;

    // The polygons of the intersection of `triangle` with the outline (world units, the clipping
    // library's order); the list stays valid until the next call.
    const std::vector<std::vector<glm::vec2>>& Clip(const std::array<glm::vec2, 3>& triangle);

    using Corners = std::array<std::uint32_t, 3>;  // indices into the corners given

    // The same for the triangle of those corners.
    const std::vector<std::vector<glm::vec2>>& Clip(const Corners& triangle);

    // True when the intersection is the triangle itself (the shortcut above): its corners are then
    // Corner(ordered[0]), Corner(ordered[1]), Corner(ordered[2]), in the library's order.
    bool WhollyInside(const Corners& triangle, Corners& ordered) const;

    // A corner given, as the library returns it: on the grid, in world units.
    glm::vec2 Corner(std::uint32_t index) const { return cornerWorld[index]; }

private:
    struct Library;
    using GridPoint = std::array<std::int64_t, 2>;

    // True when the grid point lies inside the outline or on it (the outline being convex).
    bool InsideConvexOutline(const GridPoint& corner) const;
    // True when a triangle on the grid whose corners all lie inside the convex outline is one the
    // library returns as the shortcut says: counter-clockwise.
    static bool KeptAsIs(const std::array<GridPoint, 3>& corners);
    // Index of the corner after the lowest one, where the library's triangle starts.
    static std::size_t FirstKept(const std::array<GridPoint, 3>& corners);
    const std::vector<std::vector<glm::vec2>>& ClipOnGrid(const std::array<GridPoint, 3>& corners);

    std::vector<GridPoint> outlineGrid;
    bool convex = false;
    std::unique_ptr<Library> library;
    std::vector<std::vector<glm::vec2>> result;
    std::vector<GridPoint> cornerGrid;
    std::vector<glm::vec2> cornerWorld;
    std::vector<std::uint8_t> cornerInside;
};

}  // namespace vistaloom
