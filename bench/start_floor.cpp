// The floor the game's start-up is measured against: the same window and GL ES context the game
// opens, one cleared frame presented, and out. Takes the game's --headless and --window options.
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/host/gl_window.hpp"

namespace {

bool ParseSize(const std::string& text, glm::ivec2& size) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    size = {std::atoi(text.substr(0, x).c_str()), std::atoi(text.substr(x + 1).c_str())};
    return size.x > 0 && size.y > 0;
}

}  // namespace

int main(int argc, char** argv) {
    vistaloom::WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--window" && i + 1 < argc && ParseSize(argv[i + 1], options.size)) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--headless] [--window WxH]\n", argv[0]);
            return 2;
        }
    }
    try {
        vistaloom::GlWindow window(options);
        glClearColor(0.12f, 0.16f, 0.33f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        window.Swap();
        glFinish();
        std::fputs("first frame presented\n", stderr);
    } catch (const vistaloom::HostError& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
