// Carrying local boxes into world space.
#pragma once

#include <glm/mat4x4.hpp>

#include "engine/render/bounds.hpp"

namespace vistaloom {

// The axis-aligned box around `local` after the transform `localToWorld`.
Bounds TransformBounds(const Bounds& local, const glm::mat4& localToWorld);

}  // namespace vistaloom
