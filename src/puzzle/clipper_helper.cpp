#include "puzzle/clipper_helper.hpp"

#include <polyclipping/clipper.hpp>

namespace vistaloom {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;

Path ToIntPath(const std::vector<glm::vec2>& points) {
    Path path;
    path.reserve(points.size());
    for (const glm::vec2& p : points) {
        // Truncation towards zero, as the integer cast does; the grid is 1/1000 of a unit.
        path.emplace_back(static_cast<cInt>(p.x * ClipperHelper::multiplier),
                          static_cast<cInt>(p.y * ClipperHelper::multiplier));
    }
    return path;
}

cInt Cross(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// +1 or -1 for a strictly convex polygon by its turning direction, 0 otherwise.
int ConvexTurn(const Path& polygon) {
    const size_t n = polygon.size();
    if (n < 3) {
        return 0;
    }
    int turn = 0;
    for (size_t i = 0; i < n; ++i) {
        const cInt c = Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]);
        const int sign = c > 0 ? 1 : (c < 0 ? -1 : 0);
        if (sign == 0 || (turn != 0 && sign != turn)) {
            return 0;
        }
        turn = sign;
    }
    return turn;
}

bool StrictlyInside(const Path& convex, int turn, const IntPoint& p) {
    const size_t n = convex.size();
    for (size_t i = 0; i < n; ++i) {
        const cInt c = Cross(convex[i], convex[(i + 1) % n], p);
        if ((turn > 0 && c <= 0) || (turn < 0 && c >= 0)) {
            return false;
        }
    }
    return true;
}

// The library's answer for a non-degenerate triangle strictly inside a convex outline, with its
// three heights distinct, is the triangle itself, counter-clockwise, starting at the corner after
// the lowest one. Building it directly skips the general sweep for the many interior triangles of
// a cut; the test suite checks it against the library. Empty when the shortcut does not apply.
Path InteriorTriangle(const Path& outline, const Path& triangle) {
    if (triangle.size() != 3) {
        return {};
    }
    const cInt area = Cross(triangle[0], triangle[1], triangle[2]);
    if (area == 0 || triangle[0].Y == triangle[1].Y || triangle[1].Y == triangle[2].Y ||
        triangle[0].Y == triangle[2].Y) {
        return {};
    }
    const int turn = ConvexTurn(outline);
    if (turn == 0) {
        return {};
    }
    for (const IntPoint& p : triangle) {
        if (!StrictlyInside(outline, turn, p)) {
            return {};
        }
    }
    Path ccw = triangle;
    if (area < 0) {
        std::swap(ccw[1], ccw[2]);
    }
    size_t lowest = 0;
    for (size_t i = 1; i < 3; ++i) {
        if (ccw[i].Y < ccw[lowest].Y) {
            lowest = i;
        }
    }
    return {ccw[(lowest + 1) % 3], ccw[(lowest + 2) % 3], ccw[lowest]};
}

}  // namespace

std::vector<std::vector<glm::vec2>> ClipperHelper::clip(const std::vector<glm::vec2>& outline,
                                                        const std::vector<glm::vec2>& triangle) {
    const Path subject = ToIntPath(outline);
    const Path clipPath = ToIntPath(triangle);
    ClipperLib::Paths solution;
    Path inside = InteriorTriangle(subject, clipPath);
    if (!inside.empty()) {
        solution.push_back(std::move(inside));
    } else {
        ClipperLib::Clipper clipper;
        clipper.AddPath(subject, ClipperLib::ptSubject, true);
        clipper.AddPath(clipPath, ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftEvenOdd,
                        ClipperLib::pftEvenOdd);
    }

    std::vector<std::vector<glm::vec2>> result;
    result.reserve(solution.size());
    for (const Path& path : solution) {
        std::vector<glm::vec2> polygon;
        polygon.reserve(path.size());
        for (const IntPoint& p : path) {
            polygon.emplace_back(static_cast<float>(static_cast<double>(p.X) / multiplier),
                                 static_cast<float>(static_cast<double>(p.Y) / multiplier));
        }
        result.push_back(std::move(polygon));
    }
    return result;
}

}  // namespace vistaloom
