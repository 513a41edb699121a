/*
 * Checks the seeded random generator for repeatable sequences, range limits and state handling.
 * The generator's state is shared by all callers, so each test seeds or sets it before drawing,
 * and the order of draws within a test matters.
 */
#include "engine/random/random.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace vistaloom {
namespace {

// Reseeds first, so the result depends only on the arguments and not on earlier draws.
std::vector<float> Draws(int seed, int count) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::Value());
    }
    return values;
}

TEST(Random, ASeedGivesTheSameSequenceAndPinnedValues) {
    EXPECT_EQ(Draws(42, 50), Draws(42, 50));
    EXPECT_NE(Draws(42, 50), Draws(43, 50));
    // Pinned: a change here changes every seeded cut and scramble.
    Random::InitState(42);
    const int a = Random::Range(0, 1000);
    const int b = Random::Range(0, 1000);
    const float c = Random::Range(-5.0f, 5.0f);
    EXPECT_EQ(a, 683);
    EXPECT_EQ(b, 962);
    EXPECT_FLOAT_EQ(c, 1.76343393f);
}

TEST(Random, IntRangeExcludesTheUpperBound) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The seven values are -3 to 3; the fixed seed makes this count repeatable.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(10, 7);  // reversed: (7, 10]
        ASSERT_GT(v, 7);
        ASSERT_LE(v, 10);
    }
    // The distance between these bounds does not fit in an int, so the range must be computed
    // without signed overflow.
    const int wide =
        Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatDrawsStayInsideTheirClosedRange) {
    Random::InitState(9);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(2.0f, 3.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, AFloatRangeAtItsTopDrawGivesTheUpperBoundItself) {
    // With x = 0 the next word is w ^ (w >> 19), here 23 one bits: the top draw.
    const Random::State top{0u, 0u, 0u, 0x7FFFF0u};
    Random::SetState(top);
    ASSERT_EQ(Random::Value(), 1.0f);
    // a + (b - a) rounds short of b for the first and past it, out of range, for the others.
    const std::vector<std::pair<float, float>> ranges = {
        {1.1f, 3.3f}, {1.1f, 0.2f}, {22.7861176f, -53.4794884f}};
    for (const auto& [a, b] : ranges) {
        // Every draw advances the state, so the top draw has to be set up again for each pair.
        Random::SetState(top);
        // Compared exactly, because a tolerance would hide a result that is one rounding step past
        // the bound.
        EXPECT_EQ(Random::Range(a, b), b) << a << " to " << b;
    }
}

TEST(Random, StateCanBeSavedAndRestored) {
    Random::InitState(1);
    const Random::State saved = Random::GetState();
    // Braced initialisers are evaluated from left to right, so the two draws are stored in
    // sequence.
    const std::vector<float> first = {Random::Value(), Random::Value()};
    Random::SetState(saved);
    EXPECT_EQ(first, (std::vector<float>{Random::Value(), Random::Value()}));
    Random::SetState(Random::State{});  // all-zero would stick at zero forever
    EXPECT_NE(Random::GetState().w, 0u);
}

}  // namespace
}  // namespace vistaloom
