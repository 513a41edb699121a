// Rotation helpers on GLM quaternions. Angles are degrees at every interface. Coordinates are
// left-handed (x right, y up, z away from the viewer). Euler angles (x, y, z) mean: roll z about
// the view axis first, then x about the horizontal axis, then y about the vertical axis, all about
// fixed world axes, so Euler(v) = Qy * Qx * Qz.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vistaloom {

// Orientation from Euler angles in degrees (z first, then x, then y, about fixed world axes).
glm::quat Euler(glm::vec3 degrees);
// Euler angles in degrees of a unit quaternion, each in [0, 360); inverse of Euler.
glm::vec3 EulerAngles(const glm::quat& rotation);
// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// Spherical interpolation the short way round; t is clamped to [0, 1]. Result is normalised.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Angle in degrees between two orientations: 2 * acos(min(|a.b|, 1)), 0 when that exceeds 0.999999.
float Angle(const glm::quat& a, const glm::quat& b);
// Rotation that turns +Z to `forward` and keeps +Y as close to `up` as possible. A zero forward
// gives identity; a forward parallel to up falls back to the shortest turn from +Z.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));
// Shortest rotation that turns direction `from` into direction `to`.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
// Turns `from` towards `to` by at most `maxDegrees` (never overshooting).
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

}  // namespace vistaloom
