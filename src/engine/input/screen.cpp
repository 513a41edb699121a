#include "engine/input/screen.hpp"

namespace vistaloom {
namespace {

// A phone-shaped default, so code that divides by the size works before the host sets it.
int width = 1080;
int height = 1920;
float dpi = 160.0f;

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
}

void Screen::SetDpi(float newDpi) {
    dpi = newDpi > 0.0f ? newDpi : 0.0f;
}

}  // namespace vistaloom
