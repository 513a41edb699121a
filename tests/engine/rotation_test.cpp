/*
 * Checks the quaternion helpers against hand-worked vectors and angles: building from Euler angles
 * and reading them back, interpolating, measuring, aiming and stepping. Results are compared by
 * what they do to a vector or by the angle between two orientations, because q and -q, or
 * different Euler triples, can stand for the same rotation. AngleBetween is the measure for this,
 * kept apart from the engine's own Angle, which rounds tiny differences to zero and is itself
 * under test.
 */
#include "engine/math/rotation.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "vec_near.hpp"

namespace vistaloom {
namespace {

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // Without the identity threshold, and through atan2 so small differences stay visible.
    const glm::quat d = glm::inverse(a) * b;
    // The vector part's length is the sine of half the angle and |w| its cosine. Taking |w| makes
    // q and -q count as equal and keeps the result within 0 to 180 degrees; a common scale on both
    // parts cancels out in atan2.
    const float s = glm::length(glm::vec3(d.x, d.y, d.z));
    return glm::degrees(2.0f * std::atan2(s, std::abs(d.w)));
}

TEST(Rotation, EulerTurnsAboutFixedWorldAxesZThenXThenY) {
    const glm::vec3 forward(0, 0, 1);
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 right(1, 0, 0);
    struct Case {
        glm::vec3 euler;
        glm::vec3 input;
        glm::vec3 expected;
    };
    const std::vector<Case> cases = {
        {{0, 90, 0}, forward, right},   // turning right about the vertical axis
        {{90, 0, 0}, forward, -up},     // pitching down about the horizontal axis
        {{0, 0, 90}, right, up},        // rolling about the view axis
        {{90, 90, 0}, up, right},       // x first, then y
        {{0, 90, 90}, right, up},       // z first: the roll happens before the turn
        {{90, 0, 90}, right, forward},  // z then x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        // For {90, 90, 0} the x turn takes up to forward and the y turn takes forward to right. In
        // the opposite order up would stay put under y and end at forward.
        ExpectVecNear(Euler(c.euler) * c.input, c.expected);
    }
    const glm::vec3 e(30, 40, 50);
    // The rightmost factor acts on a vector first, so this product reads z, then x, then y.
    const glm::quat composed = AngleAxis(e.y, up) * AngleAxis(e.x, right) * AngleAxis(e.z, forward);
    EXPECT_LT(AngleBetween(Euler(e), composed), 1e-3f);
}

TEST(Rotation, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        glm::vec3 in;
        glm::vec3 out;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 400, 725}, {45, 40, 5}},
        {{89, 179, 359}, {89, 179, 359}},
        {{-89, 181, 1}, {271, 181, 1}},
        {{0, -0.00001f, 0}, {0, 359.99999f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const glm::vec3 angles = EulerAngles(Euler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            // The bound is strict for the sake of the -0.00001 case: floats near 360 are about
            // 0.00003 apart, so simply adding 360 to that angle would round to 360 itself.
            EXPECT_LT(angles[i], 360.0f);
        }
        // Compare as orientations too: near 0/360 the printed angle may sit on either side.
        EXPECT_LT(AngleBetween(Euler(angles), Euler(c.out)), 2e-3f);
    }
}

// At a pitch of 90 or -90 degrees the y and z turns share one axis, so many angle pairs give the
// same orientation and the input angles cannot be expected back. The sine of the pitch is also
// flat there: a float rounding of 6e-8 amounts to about 0.02 degrees, which the looser bound
// allows for.
TEST(Rotation, EulerAnglesKeepTheOrientationAtTheGimbalPoles) {
    for (glm::vec3 e : {glm::vec3(90, 30, 20), glm::vec3(-90, 10, 70), glm::vec3(270, 0, 45)}) {
        const glm::quat q = Euler(e);
        EXPECT_LT(AngleBetween(Euler(EulerAngles(q)), q), 0.05f);
    }
}

// Scaling a quaternion by 3 leaves its orientation alone but multiplies its squared terms by 9, so
// the angles come out right only if the length is taken out.
TEST(Rotation, EulerAnglesOfANonUnitQuaternion) {
    const glm::quat q = Euler({20, 30, 40}) * 3.0f;
    ExpectVecNear(EulerAngles(q), {20, 30, 40}, 1e-3f);
}

TEST(Rotation, SlerpClampsAndTakesTheShortWay) {
    const glm::quat a = Euler({0, 0, 0});
    const glm::quat b = Euler({0, 120, 0});
    // Factors outside 0 to 1 stop at the ends instead of turning past them.
    EXPECT_LT(AngleBetween(Slerp(a, b, -1.0f), a), 1e-3f);
    EXPECT_LT(AngleBetween(Slerp(a, b, 5.0f), b), 1e-3f);
    EXPECT_NEAR(AngleBetween(a, Slerp(a, b, 0.25f)), 30.0f, 1e-2f);
    // -b is the same orientation: the path must still be 120 degrees, not 240.
    EXPECT_NEAR(AngleBetween(a, Slerp(a, -b, 0.5f)), 60.0f, 1e-2f);
    EXPECT_NEAR(glm::length(Slerp(a, b, 0.3f)), 1.0f, 1e-5f);
    // Nearly equal inputs must not blow up.
    const glm::quat c = Euler({0, 0.001f, 0});
    // The sine of so small an angle is close to zero, and the plain slerp formula divides by it.
    EXPECT_NEAR(glm::length(Slerp(a, c, 0.5f)), 1.0f, 1e-5f);
}

TEST(Rotation, AngleIsZeroInsideTheIdentityThreshold) {
    const glm::quat a = Euler({10, 20, 30});
    struct Case {
        float turn;
        float expected;
    };
    // |a.b| = cos(turn / 2) passes 0.999999 at about 0.162 degrees.
    const std::vector<Case> cases = {{0.0f, 0.0f},   {0.1f, 0.0f},     {0.16f, 0.0f},  {0.2f, 0.2f},
                                     {45.0f, 45.0f}, {180.0f, 180.0f}, {270.0f, 90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        const glm::quat b = AngleAxis(c.turn, {1, 1, 0}) * a;
        // A turn of 0.16 has a cosine of about 0.99999902 and reads as zero, while 0.2 gives
        // 0.9999985 and is measured. A turn of 270 comes back as 90, the shorter way round.
        EXPECT_NEAR(Angle(a, b), c.expected, 0.02f);
        EXPECT_NEAR(Angle(b, a), c.expected, 0.02f);
    }
    EXPECT_EQ(Angle(a, -a), 0.0f);
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUp) {
    const glm::quat q = LookRotation({1, 0, 0});
    ExpectVecNear(q * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectVecNear(q * glm::vec3(0, 1, 0), {0, 1, 0});
    const glm::quat tilted = LookRotation({0, 0, 2}, {1, 1, 0});
    // The given up is already at right angles to forward, so it survives unchanged apart from its
    // length.
    ExpectVecNear(tilted * glm::vec3(0, 1, 0), glm::normalize(glm::vec3(1, 1, 0)));
    // Parallel to up and zero: still a valid rotation, forward honoured where possible.
    ExpectVecNear(LookRotation({0, 3, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
    // A half turn has w = 0, so a conversion that divides by w would fail here.
    ExpectVecNear(LookRotation({0, 0, -1}) * glm::vec3(0, 0, 1), {0, 0, -1});
    EXPECT_EQ(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

TEST(Rotation, RotateTowardsStepsWithoutOvershoot) {
    const glm::quat a(1, 0, 0, 0);
    const glm::quat b = Euler({0, 90, 0});
    EXPECT_NEAR(AngleBetween(a, RotateTowards(a, b, 30.0f)), 30.0f, 1e-2f);
    EXPECT_LT(AngleBetween(RotateTowards(a, b, 500.0f), b), 1e-3f);
    // Opposite directions have a zero cross product, so the turning axis is a free choice; the
    // check therefore looks at where the vector lands and not at the quaternion.
    ExpectVecNear(FromToRotation({0, 0, 1}, {0, 0, -1}) * glm::vec3(0, 0, 1), {0, 0, -1});
}

TEST(Rotation, AngleAxisWithZeroAxisIsIdentity) {
    // A zero axis cannot be normalised, so the 45 degrees are dropped. The axis of length 5 below
    // turns just as a unit axis would.
    EXPECT_EQ(AngleAxis(45.0f, {0, 0, 0}), glm::quat(1, 0, 0, 0));
    ExpectVecNear(AngleAxis(90.0f, {0, 5, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

}  // namespace
}  // namespace vistaloom
