/*
 * Turns a glyph outline into bytes by finding, for each pixel centre, the nearest distance to the
 * outline and the side it lies on. Render first converts the steps to edges in pixels. For each
 * row it then lists the ray crossings in font units and picks the edges within reach. For each
 * pixel the two Nearer functions pass a shrinking distance from edge to edge, Winding decides its
 * sign, and the result is scaled and clamped. No state outlives a call.
 */
#include "engine/ui/outline_distance_field.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

// The arithmetic below is the font library's, operation for operation and in the same order, so
// the bytes come out the same; only what cannot change a byte is left out.
namespace vistaloom {
namespace {

using EKind = OutlineStep::EKind;

// Slack, in pixels, before an edge counts as too far to matter: far above the rounding of any
// distance worked out here.
constexpr float CULL_SLACK = 1.0f;

// An edge of the outline as the distance search sees it, in pixels, y down: a line from (x0, y0)
// to (x1, y1), or a curve from (x0, y0) through (x1, y1) to (x2, y2).
struct Edge {
    bool curve = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Line: one over its length. Curve: one over the squared length of its second difference.
    float precompute = 0;
    // Bounds of all the edge's points, control point included, because a quadratic curve never
    // leaves the triangle they form.
    float boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;
};

// What one edge contributes to the inside test along one row, in font units.
struct Crossing {
    // A pixel left of this never crosses.
    float minX = 0;
    // Line: the crossing's x and direction.
    bool line = true;
    float x = 0;
    int direction = 0;
    // Curve: up to two hits, each at ((q0x - x) + a) + b < 0, direction by the sign of `along`.
    int hits = 0;
    float q0x = 0;
    float a[2] = {0, 0};
    float b[2] = {0, 0};
    // Half the rate at which y changes with the curve parameter at the hit: positive where the
    // curve rises.
    float along[2] = {0, 0};
};

// Returns b when the two are equal or either is NaN, where std::min would return a.
float Min(float a, float b) {
    return a < b ? a : b;
}

float Max(float a, float b) {
    return a < b ? b : a;
}

// Makes each edge run backwards, from its step's own end point to the end of the step before, so
// index 0 pairs with the last step. Direction does not matter for distance. Moves and other kinds
// yield no edge, and Render passes a negative scaleY to turn y down.
std::vector<Edge> DistanceEdges(const std::vector<OutlineStep>& outline, float scaleX,
                                float scaleY) {
    std::vector<Edge> edges;
    const std::size_t count = outline.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = i == 0 ? count - 1 : i - 1;
        const OutlineStep& step = outline[i];
        Edge edge;
        edge.x0 = static_cast<float>(step.x) * scaleX;
        edge.y0 = static_cast<float>(step.y) * scaleY;
        if (step.kind == EKind::Line) {
            edge.x1 = static_cast<float>(outline[j].x) * scaleX;
            edge.y1 = static_cast<float>(outline[j].y) * scaleY;
            const float dist = std::sqrt((edge.x1 - edge.x0) * (edge.x1 - edge.x0) +
                                         (edge.y1 - edge.y0) * (edge.y1 - edge.y0));
            edge.precompute = (dist == 0) ? 0.0f : 1.0f / dist;
            if (edge.precompute == 0.0f) {
                continue;  // a line of no length adds nothing
            }
            edge.boxX0 = Min(edge.x0, edge.x1);
            edge.boxY0 = Min(edge.y0, edge.y1);
            edge.boxX1 = Max(edge.x0, edge.x1);
            edge.boxY1 = Max(edge.y0, edge.y1);
        } else if (step.kind == EKind::Curve) {
            edge.curve = true;
            edge.x2 = static_cast<float>(outline[j].x) * scaleX;
            edge.y2 = static_cast<float>(outline[j].y) * scaleY;
            edge.x1 = static_cast<float>(step.cx) * scaleX;
            edge.y1 = static_cast<float>(step.cy) * scaleY;
            const float bx = edge.x0 - 2 * edge.x1 + edge.x2;
            const float by = edge.y0 - 2 * edge.y1 + edge.y2;
            const float len2 = bx * bx + by * by;
            // The second difference vanishes when the control point is midway between the ends.
            // The zero stored then tells NearerOnCurve to solve a lower-degree equation instead of
            // the cubic.
            edge.precompute = len2 != 0.0f ? 1.0f / (bx * bx + by * by) : 0.0f;
            edge.boxX0 = Min(Min(edge.x0, edge.x1), edge.x2);
            edge.boxY0 = Min(Min(edge.y0, edge.y1), edge.y2);
            edge.boxX1 = Max(Max(edge.x0, edge.x1), edge.x2);
            edge.boxY1 = Max(Max(edge.y0, edge.y1), edge.y2);
        } else {
            continue;
        }
        edges.push_back(edge);
    }
    return edges;
}

// Adds a crossing only if y lies strictly between the ends, which also rules out horizontal lines
// and so a division by zero. From (0, 0) to (10, 20) at y 5 the crossing is at x 2.5 with
// direction 1.
void AddLineCrossing(std::vector<Crossing>& crossings, float y, int x0, int y0, int x1, int y1) {
    if (y > static_cast<float>(std::min(y0, y1)) && y < static_cast<float>(std::max(y0, y1))) {
        Crossing crossing;
        crossing.minX = static_cast<float>(std::min(x0, x1));
        crossing.x = (y - static_cast<float>(y0)) / static_cast<float>(y1 - y0) *
                         static_cast<float>(x1 - x0) +
                     static_cast<float>(x0);
        crossing.direction = (y0 < y1) ? 1 : -1;
        crossings.push_back(crossing);
    }
}

// The crossings of a ray from far left along the row at height y (font units).
void RowCrossings(const std::vector<OutlineStep>& outline, float y,
                  std::vector<Crossing>& crossings) {
    crossings.clear();
    // The row never passes through a corner of the outline.
    const float fraction = std::fmod(y, 1.0f);
    // Outline coordinates are whole numbers, so a row at 12.0 moves to 12.01 and one at 12.995 to
    // 12.985. On a corner's exact height, the strict comparisons further down would miss both
    // edges that meet there.
    if (fraction < 0.01f) {
        y += 0.01f;
    } else if (fraction > 0.99f) {
        y -= 0.01f;
    }
    // Unlike in DistanceEdges, steps are walked forwards from the previous end point, because the
    // direction of travel gives a crossing its sign.
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const OutlineStep& from = outline[i - 1];
        const OutlineStep& step = outline[i];
        if (step.kind == EKind::Line) {
            AddLineCrossing(crossings, y, from.x, from.y, step.x, step.y);
        } else if (step.kind == EKind::Curve) {
            const int x0 = from.x, y0 = from.y, x1 = step.cx, y1 = step.cy, x2 = step.x,
                      y2 = step.y;
            const int ay = std::min(y0, std::min(y1, y2));
            const int by = std::max(y0, std::max(y1, y2));
            if (!(y > static_cast<float>(ay) && y < static_cast<float>(by))) {
                continue;
            }
            const int ax = std::min(x0, std::min(x1, x2));
            if ((x0 == x1 && y0 == y1) || (x1 == x2 && y1 == y2)) {
                // Only pixels right of the curve's box reach the line test.
                const std::size_t before = crossings.size();
                AddLineCrossing(crossings, y, x0, y0, x2, y2);
                if (crossings.size() > before) {
                    crossings.back().minX = Max(crossings.back().minX, static_cast<float>(ax));
                }
                continue;
            }
            const float q0[2] = {static_cast<float>(x0), static_cast<float>(y0)};
            const float q1[2] = {static_cast<float>(x1), static_cast<float>(y1)};
            const float q2[2] = {static_cast<float>(x2), static_cast<float>(y2)};
            // A horizontal ray: the hit parameters depend on the row alone.
            const float q0perp = q0[1] * 1.0f - q0[0] * 0.0f;
            const float q1perp = q1[1] * 1.0f - q1[0] * 0.0f;
            const float q2perp = q2[1] * 1.0f - q2[0] * 0.0f;
            const float roperp = y;
            // The curve's height meets the row where a*s*s + 2*b*s + c = 0. Heights 0, 10, 0 and a
            // row at 3.75 give a = -20, b = 10, c = -3.75, so the hits are at 0.75, where the
            // curve falls, and 0.25, where it rises.
            const float a = q0perp - 2 * q1perp + q2perp;
            const float b = q1perp - q0perp;
            const float c = q0perp - roperp;
            float s0 = 0., s1 = 0.;
            int hits = 0;
            if (a != 0.0) {
                const float discr = b * b - a * c;
                // A zero discriminant means the row only touches the curve's extreme without
                // passing through, so it counts as no crossing.
                if (discr > 0.0) {
                    const float rcpna = -1 / a;
                    const float d = std::sqrt(discr);
                    s0 = (b + d) * rcpna;
                    s1 = (b - d) * rcpna;
                    if (s0 >= 0.0 && s0 <= 1.0) {
                        hits = 1;
                    }
                    if (d > 0.0 && s1 >= 0.0 && s1 <= 1.0) {
                        // Hits are read from slot 0 onwards, so a second root that is the only
                        // valid one must move to the front.
                        if (hits == 0) {
                            s0 = s1;
                        }
                        ++hits;
                    }
                }
            } else {
                // Here b cannot be zero: with a also zero, all three heights would be equal and
                // the strict range test above would have skipped the curve.
                s0 = c / (-2 * b);
                if (s0 >= 0.0 && s0 <= 1.0) {
                    hits = 1;
                }
            }
            if (hits == 0) {
                continue;
            }
            Crossing crossing;
            crossing.line = false;
            crossing.minX = static_cast<float>(ax);
            crossing.hits = hits;
            const float q0d = q0[0] * 1.0f + q0[1] * 0.0f;
            const float q1d = q1[0] * 1.0f + q1[1] * 0.0f;
            const float q2d = q2[0] * 1.0f + q2[1] * 0.0f;
            const float q10d = q1d - q0d;
            const float q20d = q2d - q0d;
            crossing.q0x = q0d;
            const float s[2] = {s0, s1};
            for (int h = 0; h < hits; ++h) {
                // The hit's x is q0x + a + b. The terms stay apart because Winding subtracts the
                // pixel's x from q0x first, and adding floats in another order could round
                // differently and flip a close test.
                crossing.a[h] = s[h] * (2.0f - 2.0f * s[h]) * q10d;
                crossing.b[h] = s[h] * s[h] * q20d;
                crossing.along[h] = a * s[h] + b;
            }
            crossings.push_back(crossing);
        }
    }
}

// Sums the directions of the crossings left of x, which is in font units: rising edges add 1 and
// falling ones take 1 away. Zero means outside. Two nested contours running the same way give 2,
// still inside, while opposite ones cancel to 0 and leave a hole.
int Winding(const std::vector<Crossing>& crossings, float x) {
    int winding = 0;
    for (const Crossing& crossing : crossings) {
        if (!(x > crossing.minX)) {
            continue;
        }
        if (crossing.line) {
            if (crossing.x < x) {
                winding += crossing.direction;
            }
            continue;
        }
        const float rod = x * 1.0f + 0.0f;
        const float q0rd = crossing.q0x - rod;
        for (int h = 0; h < crossing.hits; ++h) {
            if (q0rd + crossing.a[h] + crossing.b[h] < 0) {
                winding += crossing.along[h] < 0 ? -1 : 1;
            }
        }
    }
    return winding;
}

// Returns the smaller of minDist and the distance from the pixel centre (sx, sy) to the curve. The
// box test widens by the best distance so far, so an edge found close by lets later curves be
// skipped without solving anything.
float NearerOnCurve(const Edge& e, float sx, float sy, float minDist) {
    const float x0 = e.x0, y0 = e.y0, x1 = e.x1, y1 = e.y1, x2 = e.x2, y2 = e.y2;
    if (!(sx > e.boxX0 - minDist && sx < e.boxX1 + minDist && sy > e.boxY0 - minDist &&
          sy < e.boxY1 + minDist)) {
        return minDist;
    }
    int num = 0;
    const float ax = x1 - x0, ay = y1 - y0;
    const float bx = x0 - 2 * x1 + x2, by = y0 - 2 * y1 + y2;
    const float mx = x0 - sx, my = y0 - sy;
    float res[3] = {0.f, 0.f, 0.f};
    const float aInv = e.precompute;
    if (aInv == 0.0) {
        // Of second degree: the quadratic formula.
        const float a = 3 * (ax * bx + ay * by);
        const float b = 2 * (ax * ax + ay * ay) + (mx * bx + my * by);
        const float c = mx * ax + my * ay;
        if (a == 0.0) {
            if (b != 0.0) {
                res[num++] = -c / b;
            }
        } else {
            const float discriminant = b * b - 4 * a * c;
            if (discriminant >= 0) {
                const float root = std::sqrt(discriminant);
                res[0] = (-b - root) / (2 * a);
                res[1] = (-b + root) / (2 * a);
                num = 2;
            }
        }
    } else {
        // With m from pixel to start, the offset to the curve is m + 2*a*t + b*t*t, using the
        // vectors a and b. It is nearest where it is perpendicular to the tangent a + b*t, and
        // multiplying the two out gives this cubic, divided through by the squared length of b.
        const float b = 3 * (ax * bx + ay * by) * aInv;
        const float c = (2 * (ax * ax + ay * ay) + (mx * bx + my * by)) * aInv;
        const float d = (mx * ax + my * ay) * aInv;
        // x^3 + b x^2 + c x + d = 0
        const float s = -b / 3;
        // Shifting by s removes the squared term and leaves u^3 + p*u + q = 0. Coefficients -6,
        // 11, -6 give s = 2, p = -1 and q = 0, and the three-root branch then yields 3, 1 and 2.
        const float p = c - b * b / 3;
        const float q = b * (2 * b * b - 9 * c) / 27 + d;
        const float p3 = p * p * p;
        const float disc = q * q + 4 * p3 / 27;
        if (disc >= 0) {
            const float z = std::sqrt(disc);
            float u = (-q + z) / 2;
            float v = (-q - z) / 2;
            // std::pow gives NaN for a negative base with a fractional exponent, so the cube root
            // is taken of the magnitude and the sign put back.
            u = u < 0 ? -std::pow(-u, 1.0f / 3.0f) : std::pow(u, 1.0f / 3.0f);
            v = v < 0 ? -std::pow(-v, 1.0f / 3.0f) : std::pow(v, 1.0f / 3.0f);
            res[0] = s + u + v;
            num = 1;
        } else {
            // A negative disc forces p below zero and keeps the argument of acos between -1 and 1,
            // so both square roots and the angle are defined.
            const float u = std::sqrt(-p / 3);
            const float v = std::acos(-std::sqrt(-27 / p3) * q / 2) / 3;
            const float m = std::cos(v);
            const float n = static_cast<float>(std::cos(v - 3.141592 / 2)) * 1.732050808f;
            res[0] = s + u * 2 * m;
            res[1] = s - u * (m + n);
            res[2] = s - u * (m - n);
            num = 3;
        }
    }
    // Only the start point is tested. In a closed outline of lines and curves the other end is the
    // start of a neighbouring edge, which tests it there.
    float dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
    if (dist2 < minDist * minDist) {
        minDist = std::sqrt(dist2);
    }
    for (int r = 0; r < num; ++r) {
        // Roots outside 0..1 lie on the parabola beyond the curve's ends; of 3, 1 and 2 only 1
        // counts.
        if (res[r] >= 0.0f && res[r] <= 1.0f) {
            const float t = res[r], it = 1.0f - t;
            const float px = it * it * x0 + 2 * t * it * x1 + t * t * x2;
            const float py = it * it * y0 + 2 * t * it * y1 + t * t * y2;
            dist2 = (px - sx) * (px - sx) + (py - sy) * (py - sy);
            if (dist2 < minDist * minDist) {
                minDist = std::sqrt(dist2);
            }
        }
    }
    return minDist;
}

float NearerOnLine(const Edge& e, float sx, float sy, float minDist) {
    // The slack keeps rounding from discarding an edge that could still lower the distance.
    const float reach = minDist + CULL_SLACK;
    if (sx <= e.boxX0 - reach || sx >= e.boxX1 + reach || sy <= e.boxY0 - reach ||
        sy >= e.boxY1 + reach) {
        return minDist;  // every point of it is farther than the nearest found
    }
    const float x0 = e.x0, y0 = e.y0, x1 = e.x1, y1 = e.y1;
    const float dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
    if (dist2 < minDist * minDist) {
        minDist = std::sqrt(dist2);
    }
    // This is the distance to the endless line, so it counts only if the foot of the perpendicular
    // falls on the segment. For (0, 0) to (10, 0), the pixel point (3.5, 2) gives distance 2 and t
    // = 0.35; at (12, 2) t is 1.2 and the 2 is dropped.
    const float dist = std::fabs((x1 - x0) * (y0 - sy) - (y1 - y0) * (x0 - sx)) * e.precompute;
    if (dist < minDist) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float px = x0 - sx, py = y0 - sy;
        const float t = -(px * dx + py * dy) / (dx * dx + dy * dy);
        if (t >= 0.0f && t <= 1.0f) {
            minDist = dist;
        }
    }
    return minDist;
}

}  // namespace

std::vector<std::uint8_t> OutlineDistanceField::Render(const std::vector<OutlineStep>& outline,
                                                       const DistanceFieldSettings& settings) {
    const int width = std::max(settings.x1 - settings.x0, 0);
    const int height = std::max(settings.y1 - settings.y0, 0);
    std::vector<std::uint8_t> field(static_cast<std::size_t>(width) * height);
    // A box without pixels gives an empty field, and a zero scale gives one filled with zeros,
    // since the rows and columns below are divided by the scale.
    if (width == 0 || height == 0 || settings.scale == 0) {
        return field;
    }
    const float scaleX = settings.scale;
    const float scaleY = -settings.scale;  // y down
    const float onEdge = static_cast<float>(settings.onEdge);
    // Past this distance every byte is clamped, inside or out.
    const float clampedBeyond =
        settings.perPixel > 0.0f
            ? std::max(onEdge, 255.0f - onEdge) / settings.perPixel + CULL_SLACK
            : std::numeric_limits<float>::max();

    const std::vector<Edge> edges = DistanceEdges(outline, scaleX, scaleY);
    std::vector<const Edge*> rowEdges;
    std::vector<Crossing> crossings;
    for (int y = settings.y0; y < settings.y1; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        // Dividing by the negative scaleY returns the pixel centre to font units, y up: at scale
        // 0.5, row -10 has its centre at -9.5 and maps to 19.
        RowCrossings(outline, sy / scaleY, crossings);
        const float band = clampedBeyond + CULL_SLACK;
        rowEdges.clear();
        for (const Edge& edge : edges) {
            // Edges dropped here are too far above or below to change any pixel of the row. The
            // pointers stay valid because the edge list is not altered after it is built.
            if (sy > edge.boxY0 - band && sy < edge.boxY1 + band) {
                rowEdges.push_back(&edge);
            }
        }
        for (int x = settings.x0; x < settings.x1; ++x) {
            const float sx = static_cast<float>(x) + 0.5f;
            // With onEdge 128 and perPixel 16 the search starts at 128 / 16 + 1 = 9 pixels, where
            // the value is already past 255 inside or below 0 outside. A pixel with no edge in
            // reach keeps that distance and still clamps correctly.
            float minDist = clampedBeyond;
            for (const Edge* edge : rowEdges) {
                minDist = edge->curve ? NearerOnCurve(*edge, sx, sy, minDist)
                                      : NearerOnLine(*edge, sx, sy, minDist);
            }
            // The sign goes on only after the search, which compares squared distances and needs
            // minDist to be non-negative.
            if (Winding(crossings, sx / scaleX) == 0) {
                minDist = -minDist;  // outside
            }
            float value = onEdge + settings.perPixel * minDist;
            // Clamping must come before the cast, because converting a float outside the byte's
            // range is undefined. The cast then drops the fraction.
            value = value < 0 ? 0 : (value > 255 ? 255 : value);
            field[static_cast<std::size_t>(y - settings.y0) * width + (x - settings.x0)] =
                static_cast<std::uint8_t>(value);
        }
    }
    return field;
}

}  // namespace vistaloom
