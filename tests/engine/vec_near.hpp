// Component-wise closeness check for vectors in the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace vistaloom {

// Expects every component of actual within tolerance of expected.
inline void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace vistaloom
