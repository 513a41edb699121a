#include "puzzle/polygon_triangulation.hpp"

#include <cstddef>

namespace vistaloom {

namespace {

// Twice the signed area of (a, b, c): positive when they turn counter-clockwise. In double: the
// corners sit on the clipping's thousandth grid and a sliver's area must not round to zero.
double Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

double SignedArea(const std::vector<glm::vec2>& polygon) {
    double sum = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum * 0.5;
}

// p inside or on the triangle (a, b, c) of the given turning sign.
bool Inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, double sign) {
    return Cross(a, b, p) * sign >= 0.0 && Cross(b, c, p) * sign >= 0.0 &&
           Cross(c, a, p) * sign >= 0.0;
}

}  // namespace

std::vector<PolygonTriangulation::Triangle> PolygonTriangulation::Triangulate(
    const std::vector<glm::vec2>& polygon) {
    std::vector<Triangle> triangles;
    if (polygon.size() < 3) {
        return triangles;
    }
    if (polygon.size() == 3) {
        triangles.push_back({polygon[0], polygon[1], polygon[2]});
        return triangles;
    }

    const double sign = SignedArea(polygon) >= 0.0 ? 1.0 : -1.0;
    std::vector<std::size_t> left(polygon.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = i;
    }
    triangles.reserve(polygon.size() - 2);
    // An ear is a convex corner whose triangle holds no other corner; cutting it off leaves a
    // simple polygon again. A simple polygon always has one, so each pass removes a corner.
    std::size_t misses = 0;
    for (std::size_t i = 0; left.size() > 3 && misses < left.size();) {
        const std::size_t n = left.size();
        const glm::vec2 a = polygon[left[(i + n - 1) % n]];
        const glm::vec2 b = polygon[left[i % n]];
        const glm::vec2 c = polygon[left[(i + 1) % n]];
        bool ear = Cross(a, b, c) * sign > 0.0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const glm::vec2 p = polygon[left[k]];
            if (p != a && p != b && p != c && Inside(p, a, b, c, sign)) {
                ear = false;
            }
        }
        if (ear) {
            triangles.push_back({a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i % n));
            misses = 0;
        } else {
            ++i;
            ++misses;
        }
        i %= left.size();
    }
    // What is left is the last triangle, or, for a polygon with no ear left (corners in a line),
    // a fan that covers the rest.
    for (std::size_t k = 1; k + 1 < left.size(); ++k) {
        triangles.push_back({polygon[left[0]], polygon[left[k]], polygon[left[k + 1]]});
    }
    return triangles;
}

}  // namespace vistaloom
