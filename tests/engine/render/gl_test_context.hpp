// A hidden offscreen GL ES window and a renderer drawing into its own framebuffer, for tests
// that check real pixels. Fails the test with SDL's reason when no context can be made.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/host/gl_window.hpp"
#include "engine/render/gles_renderer.hpp"

namespace vistaloom::testing {

class GlTest : public ::testing::Test {
protected:
    void StartGl(glm::ivec2 size) {
        try {
            WindowOptions options;
            options.size = size;
            options.headless = true;
            window = std::make_unique<GlWindow>(options);
            renderer = std::make_unique<GlesRenderer>(size, false);
        } catch (const std::exception& error) {
            FAIL() << "No OpenGL ES 3 context (SDL offscreen driver with Mesa expected): "
                   << error.what();
        }
    }

    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    // Where captured images go so a person can look at them.
    static std::filesystem::path OutputFile(const std::string& name) {
        const char* folder = std::getenv("VISTALOOM_TEST_OUTPUT");
        std::filesystem::path root =
            folder != nullptr ? std::filesystem::path(folder)
                              : std::filesystem::temp_directory_path() / "vistaloom-test-output";
        std::filesystem::create_directories(root);
        return root / name;
    }

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlesRenderer> renderer;
};

// Colour channels within `tolerance` of each other.
inline ::testing::AssertionResult Near(glm::u8vec4 actual, glm::u8vec4 expected,
                                       int tolerance = 3) {
    for (int c = 0; c < 4; ++c) {
        if (std::abs(int(actual[c]) - int(expected[c])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                   << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
                   << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vistaloom::testing
