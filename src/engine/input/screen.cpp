#include "engine/input/screen.hpp"

#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

// A phone-shaped default, so code that divides by the size works before the host sets it.
constexpr int DEFAULT_WIDTH = 1080;
constexpr int DEFAULT_HEIGHT = 1920;
constexpr float DEFAULT_DPI = 160.0f;

int width = DEFAULT_WIDTH;
int height = DEFAULT_HEIGHT;
float dpi = DEFAULT_DPI;

void RegisterReset() {
    World::AddStaticReset(&width, [] {
        width = DEFAULT_WIDTH;
        height = DEFAULT_HEIGHT;
        dpi = DEFAULT_DPI;
    });
}

}  // namespace

int Screen::Width() {
    return width;
}

int Screen::Height() {
    return height;
}

float Screen::Dpi() {
    return dpi;
}

void Screen::SetSize(int newWidth, int newHeight) {
    width = newWidth > 0 ? newWidth : 1;
    height = newHeight > 0 ? newHeight : 1;
    RegisterReset();
}

void Screen::SetDpi(float newDpi) {
    dpi = newDpi > 0.0f ? newDpi : 0.0f;
    RegisterReset();
}

}  // namespace vistaloom
