// Clips the triangles of one cut against its outline, one after another, giving what
// ClipperHelper::clip gives for each (but for a sliver thinner than the library's rounding, which
// the library drops and the shortcut below keeps). It converts the outline and the triangles'
// corners to the integer grid once (testing each corner against the outline once) and keeps one
// clipper and its buffers for all triangles; a counter-clockwise triangle that lies wholly inside a
// convex outline skips the clipping library: its result is the triangle on the grid, starting after
// its lowest corner (of two lowest, the one further right), which is the order the library returns
// it in.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace vistaloom {

class OutlineClipper {
public:
    // The outline, and the corners the triangles to clip are made of.
    OutlineClipper(const std::vector<glm::vec2>& outline, const std::vector<glm::vec2>& corners);
    ~OutlineClipper();
    OutlineClipper(const OutlineClipper&) = delete;
    OutlineClipper& operator=(const OutlineClipper&) = delete;

    using Corners = std::array<std::uint32_t, 3>;  // indices into the corners given

    // The polygons of the intersection of the triangle of those corners with the outline (world
    // units, the clipping library's order); the list stays valid until the next call.
    const std::vector<std::vector<glm::vec2>>& Clip(const Corners& triangle);

    // True when the intersection is the triangle itself (the shortcut above): its corners are then
    // Corner(ordered[0]), Corner(ordered[1]), Corner(ordered[2]), in the library's order.
    bool WhollyInside(const Corners& triangle, Corners& ordered) const {
        const CornerOnGrid& a = corners[triangle[0]];
        const CornerOnGrid& b = corners[triangle[1]];
        const CornerOnGrid& c = corners[triangle[2]];
        if (!(a.inside && b.inside && c.inside && KeptAsIs({a.grid, b.grid, c.grid}))) {
            return false;
        }
        const std::size_t first = FirstKept({a.grid, b.grid, c.grid});
        ordered = {triangle[first], triangle[(first + 1) % 3], triangle[(first + 2) % 3]};
        return true;
    }

    // A corner given, as the library returns it: on the grid, in world units.
    glm::vec2 Corner(std::uint32_t index) const { return corners[index].world; }

private:
    struct Library;
    using GridPoint = std::array<std::int64_t, 2>;
    struct CornerOnGrid {
        GridPoint grid;
        glm::vec2 world;  // the grid point in world units
        bool inside;      // inside the outline or on it, the outline being convex
    };

    // Twice the signed area of a, b, c: positive when they turn counter-clockwise. Exact: grid
    // coordinates of pictures stay far below the range where the products overflow.
    static std::int64_t Cross(const GridPoint& a, const GridPoint& b, const GridPoint& c) {
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    }
    // Convex and simple, and which way it turns (1 counter-clockwise, -1 clockwise).
    static bool IsConvex(const std::vector<GridPoint>& polygon, int& turn);
    // True when the grid point lies inside the outline or on it (the outline being convex).
    bool InsideConvexOutline(const GridPoint& corner) const;
    // True when a triangle on the grid whose corners all lie inside the convex outline is one the
    // library returns as the shortcut says: counter-clockwise.
    static bool KeptAsIs(const std::array<GridPoint, 3>& c) { return Cross(c[0], c[1], c[2]) > 0; }
    // Index of the corner after the lowest one, where the library's triangle starts: of two
    // lowest corners (a horizontal edge), the library starts after the one further right.
    static std::size_t FirstKept(const std::array<GridPoint, 3>& c) {
        std::size_t lowest = 0;
        for (std::size_t i = 1; i < 3; ++i) {
            if (c[i][1] < c[lowest][1] || (c[i][1] == c[lowest][1] && c[i][0] > c[lowest][0])) {
                lowest = i;
            }
        }
        return (lowest + 1) % 3;
    }

    std::vector<GridPoint> outlineGrid;
    bool convex = false;
    std::unique_ptr<Library> library;
    std::vector<std::vector<glm::vec2>> result;
    std::vector<CornerOnGrid> corners;
};

}  // namespace vistaloom
