// The main of every test executable.
#include <gtest/gtest.h>

#include <cstdlib>

#ifndef __EMSCRIPTEN__
#include "support/outside_request_guard.hpp"
#endif

int main(int argc, char** argv) {
    // SDL turns SIGTERM and SIGINT into a quit event, which only a loop pumping SDL's events ever
    // reads; a test stepping its world by hand would then outlive the timeout that asked it to
    // end. A test process ends on the signal instead.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    ::testing::InitGoogleTest(&argc, argv);
#ifndef __EMSCRIPTEN__
    ::testing::AddGlobalTestEnvironment(new vistaloom::OutsideRequestGuard);
#endif
    return RUN_ALL_TESTS();
}
