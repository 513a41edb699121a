/*
 * Intersects a triangle with an outline by converting both to integer paths, running the Clipper
 * library on them and scaling the resulting polygons back to floats. Each call builds its own
 * clipper, so nothing carries over between calls.
 */
#include "puzzle/clipper_helper.hpp"

#include <polyclipping/clipper.hpp>

namespace vistaloom {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;

// A coordinate of 1.2345 becomes 1234 and returns from clip as 1.234, so even corners the clipping
// leaves alone can move by almost 0.001.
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

}  // namespace

std::vector<std::vector<glm::vec2>> ClipperHelper::clip(const std::vector<glm::vec2>& outline,
                                                        const std::vector<glm::vec2>& triangle) {
    const Path subject = ToIntPath(outline);
    const Path clipPath = ToIntPath(triangle);
    ClipperLib::Clipper clipper;
    // The final true marks each path as closed, so the last point joins the first without being
    // repeated.
    clipper.AddPath(subject, ClipperLib::ptSubject, true);
    clipper.AddPath(clipPath, ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    // Under the even-odd rule the winding direction of either input does not matter.
    clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftEvenOdd,
                    ClipperLib::pftEvenOdd);

    std::vector<std::vector<glm::vec2>> result;
    result.reserve(solution.size());
    for (const Path& path : solution) {
        std::vector<glm::vec2> polygon;
        polygon.reserve(path.size());
        for (const IntPoint& p : path) {
            // Divides in double and narrows to float last, so rounding to float happens once.
            polygon.emplace_back(static_cast<float>(static_cast<double>(p.X) / multiplier),
                                 static_cast<float>(static_cast<double>(p.Y) / multiplier));
        }
        result.push_back(std::move(polygon));
    }
    return result;
}

}  // namespace vistaloom
