// A hash of float values rounded to 1/10000 (FNV-1a over their bytes), for pinning a seeded cut:
// the same numbers in the same order give the same hash, whatever the last bits of the floats.
#pragma once

#include <cmath>
#include <cstdint>

namespace vistaloom {

struct RoundedHash {
    uint64_t value = 1469598103934665603ull;

    // Adds one value, rounded to 1/10000.
    void Mix(float number) {
        const auto rounded = static_cast<int64_t>(std::llround(number * 10000.0));
        for (int i = 0; i < 8; ++i) {
            value ^= static_cast<uint64_t>(rounded >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

}  // namespace vistaloom
