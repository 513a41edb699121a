/*
 * Builds, compares and blends rotations as quaternions, converting to radians only inside. Results
 * that could drift are brought back to unit length through Normalised. RotateTowards is built on
 * Angle and Slerp, and LookRotation falls back to FromToRotation, so changes to those reach
 * further than their own callers.
 */
#include "engine/math/rotation.hpp"

#include <algorithm>
#include <cmath>

namespace vistaloom {
namespace {

// A dot product this close to 1 is a turn of about 0.16 degrees, below which Angle reports 0.
constexpr float IDENTITY_DOT = 0.999999f;

glm::quat Normalised(const glm::quat& q) {
    const float length = glm::length(q);
    // A zero quaternion becomes identity instead of dividing by zero.
    return length > 0.0f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

float WrapDegrees(float degrees) {
    // fmod keeps the sign, so -90 stays -90 and needs the added turn to become 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle wraps to 360 in float; it means 0.
    if (wrapped >= 360.0f) {
        wrapped = 0.0f;
    }
    return wrapped;
}

glm::quat Euler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(Normalised(rotation));
    // m[2][1] holds -sin(x). Rounding can push it just past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999999f) {
        // Both arguments carry the factor cos(x), which cancels. As asin keeps x within 90 degrees
        // of zero, Euler(100, 0, 0) comes back as (80, 180, 180), the same orientation.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
                     WrapDegrees(glm::degrees(z)));
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const float length = glm::length(axis);
    if (length <= 0.0f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::quat to = b;
    float cosine = glm::dot(a, b);
    // q and -q are the same rotation; flipping one picks the shorter arc.
    if (cosine < 0.0f) {
        to = -b;
        cosine = -cosine;
    }
    if (cosine > 0.9995f) {
        // Nearly equal: a normalised lerp is exact enough and avoids dividing by sin(~0).
        return Normalised(a * (1.0f - t) + to * t);
    }
    const float angle = std::acos(std::min(cosine, 1.0f));
    const float sine = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return Normalised(a * wa + to * wb);
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // The absolute value treats q and -q as equal. A dot of 0.7071 gives 90 degrees.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    if (dot > IDENTITY_DOT) {
        return 0.0f;
    }
    return glm::degrees(2.0f * std::acos(dot));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths <= 0.0f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 a = glm::normalize(from);
    const glm::vec3 b = glm::normalize(to);
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite: turn half way round any axis perpendicular to `from`.
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), a);
        // `from` lies along X, so that cross product vanishes and Y is used instead.
        if (glm::length(axis) < 1e-4f) {
            axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), a);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(a, b);
    // Normalising this yields the half-angle form without trigonometry: at 90 degrees, (1, axis)
    // becomes (0.707, 0.707 * axis).
    return Normalised(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::length(forward) <= 0.0f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 z = glm::normalize(forward);
    const glm::vec3 side = glm::cross(up, z);
    // No sideways direction exists when up is zero or parallel to forward.
    if (glm::length(side) < 1e-6f) {
        return FromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), z);
    }
    const glm::vec3 x = glm::normalize(side);
    // Recomputed from z and x, so the three axes are perpendicular even if up was tilted.
    const glm::vec3 y = glm::cross(z, x);
    return Normalised(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below and lands exactly on the target.
    if (angle <= 0.0f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. Slerp clamps a negative limit to no turn.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace vistaloom
