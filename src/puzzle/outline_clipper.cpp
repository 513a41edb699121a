/*
 * Intersects triangles with one outline on an integer grid. The constructor converts the outline
 * and the corners once and, for a convex outline, marks which corners lie inside it. Clip first
 * asks WhollyInside, which reads those marks, and copies out the triangle when the answer is yes;
 * otherwise the triangle goes through the clipping library. Both ways fill the same result
 * buffers, so a caller must be done with one list before asking for the next.
 */
#include "puzzle/outline_clipper.hpp"

#include <algorithm>
#include <polyclipping/clipper.hpp>

#include "puzzle/clipper_helper.hpp"

namespace vistaloom {

namespace {

using GridPoint = std::array<std::int64_t, 2>;

// Truncation towards zero, as the library's input conversion does.
GridPoint ToGrid(glm::vec2 p) {
    return {static_cast<std::int64_t>(p.x * ClipperHelper::multiplier),
            static_cast<std::int64_t>(p.y * ClipperHelper::multiplier)};
}

glm::vec2 FromGrid(std::int64_t x, std::int64_t y) {
    return {static_cast<float>(static_cast<double>(x) / ClipperHelper::multiplier),
            static_cast<float>(static_cast<double>(y) / ClipperHelper::multiplier)};
}

}  // namespace

struct OutlineClipper::Library {
    ClipperLib::Clipper clipper;
    ClipperLib::Path subject;
    ClipperLib::Path clip;
    ClipperLib::Paths solution;
};

OutlineClipper::OutlineClipper(const std::vector<glm::vec2>& outline,
                               const std::vector<glm::vec2>& cornersGiven)
    : library(std::make_unique<Library>()) {
    outlineGrid.reserve(outline.size());
    for (const glm::vec2& p : outline) {
        outlineGrid.push_back(ToGrid(p));
        // The subject keeps the order the outline was given in; only outlineGrid, which the inside
        // tests walk, may be reversed below.
        library->subject.emplace_back(outlineGrid.back()[0], outlineGrid.back()[1]);
    }
    int turn = 0;
    convex = IsConvex(outlineGrid, turn);
    // Inside tests below expect counter-clockwise edges.
    if (convex && turn < 0) {
        std::reverse(outlineGrid.begin(), outlineGrid.end());
    }
    // Filled in place: a whole corner made on the stack and copied in stalls on the copy.
    corners.resize(cornersGiven.size());
    for (std::size_t i = 0; i < cornersGiven.size(); ++i) {
        CornerOnGrid& corner = corners[i];
        corner.grid = ToGrid(cornersGiven[i]);
        corner.world = FromGrid(corner.grid[0], corner.grid[1]);
        // For an outline that is not convex the mark stays false, so Clip sends its triangles to
        // the library: three corners inside would not prove that the edges between them stay
        // inside.
        corner.inside = convex && InsideConvexOutline(corner.grid);
    }
}

// Defined here because unique_ptr needs the complete Library to delete it, and the header only
// declares that type.
OutlineClipper::~OutlineClipper() = default;

// Convex and simple: every turn the same way (or straight) and the edges go round once, which
// the direction of x changing sign at most twice shows.
bool OutlineClipper::IsConvex(const std::vector<GridPoint>& polygon, int& turn) {
    const std::size_t n = polygon.size();
    if (n < 3) {
        return false;
    }
    turn = 0;
    int xFlips = 0;
    int lastX = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const GridPoint& a = polygon[i];
        const GridPoint& b = polygon[(i + 1) % n];
        const GridPoint& c = polygon[(i + 2) % n];
        const std::int64_t cross = Cross(a, b, c);
        const int sign = (cross > 0) - (cross < 0);
        if (sign != 0) {
            // Straight corners have sign 0 and are passed over; the first real turn sets the
            // direction the others must share.
            if (turn != 0 && sign != turn) {
                return false;
            }
            turn = sign;
        }
        const int dx = (b[0] > a[0]) - (b[0] < a[0]);
        if (dx != 0) {
            // The first edge that is not vertical only sets lastX. A square running right, up,
            // left, down has one flip; a five-pointed star turns one way throughout but flips more
            // than twice, so it is refused.
            xFlips += lastX != 0 && dx != lastX;
            lastX = dx;
        }
    }
    // turn is still 0 when all points lie on one line.
    return turn != 0 && xFlips <= 2;
}

// Starts with the closing edge, from the last point to the first. A cross product of 0 passes, so
// a corner on the outline counts as inside.
bool OutlineClipper::InsideConvexOutline(const GridPoint& corner) const {
    const GridPoint* a = &outlineGrid.back();
    for (const GridPoint& b : outlineGrid) {
        if (Cross(*a, b, corner) < 0) {
            return false;
        }
        a = &b;
    }
    return true;
}

const std::vector<std::vector<glm::vec2>>& OutlineClipper::Clip(const Corners& triangle) {
    Corners ordered;
    if (WhollyInside(triangle, ordered)) {
        result.resize(1);
        std::vector<glm::vec2>& polygon = result.front();
        polygon.clear();
        for (const std::uint32_t corner : ordered) {
            polygon.push_back(corners[corner].world);
        }
        return result;
    }

    Library& l = *library;
    l.clip.clear();
    for (const std::uint32_t corner : triangle) {
        l.clip.emplace_back(corners[corner].grid[0], corners[corner].grid[1]);
    }
    // Clear drops the outline along with the last triangle, so both paths are added anew each
    // time.
    l.clipper.Clear();
    l.clipper.AddPath(l.subject, ClipperLib::ptSubject, true);
    l.clipper.AddPath(l.clip, ClipperLib::ptClip, true);
    l.clipper.Execute(ClipperLib::ctIntersection, l.solution, ClipperLib::pftEvenOdd,
                      ClipperLib::pftEvenOdd);
    result.resize(l.solution.size());
    for (std::size_t i = 0; i < l.solution.size(); ++i) {
        result[i].clear();
        for (const ClipperLib::IntPoint& p : l.solution[i]) {
            result[i].push_back(FromGrid(p.X, p.Y));
        }
    }
    return result;
}

}  // namespace vistaloom
