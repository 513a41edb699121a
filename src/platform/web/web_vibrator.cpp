/*
 * Passes a vibration pattern from C++ memory to the browser.
 */
#include "platform/web/web_vibrator.hpp"

#include <emscripten/emscripten.h>

namespace vistaloom {
namespace {

// clang-format off
EM_JS(int, PageCanVibrate, (), {
    return typeof navigator.vibrate === "function" ? 1 : 0;
});

// The pointer is a byte address and HEAP32 counts 4-byte ints, so address 4096 becomes index 1024.
// Array.from copies the numbers out of the heap.
EM_JS(void, PageVibrate, (const int* pattern, int count), {
    const start = pattern >> 2;
    navigator.vibrate(Array.from(HEAP32.subarray(start, start + count)));
});
// clang-format on

}  // namespace

bool WebVibrator::IsAvailable() {
    return PageCanVibrate() == 1;
}

void WebVibrator::Vibrate(const std::vector<int>& patternMilliseconds) {
    // An empty pattern would reach the browser as a request to stop vibrating.
    if (!patternMilliseconds.empty()) {
        PageVibrate(patternMilliseconds.data(), static_cast<int>(patternMilliseconds.size()));
    }
}

}  // namespace vistaloom
