// Whether this build can start threads of its own: the web build (WebAssembly without shared
// memory) runs on the page's one thread, so work meant for a helper thread is done when needed.
#pragma once

namespace vistaloom {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool CAN_START_THREADS = false;
#else
inline constexpr bool CAN_START_THREADS = true;
#endif

}  // namespace vistaloom
