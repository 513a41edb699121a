// The rectangular outline of a picture: clipping outline when no path is given, and the box
// that sets how deep the pieces scatter.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"

namespace vistaloom {

class OutlineBox : public Cloneable<OutlineBox> {
public:
    glm::vec2 size{1, 1};    // world units at unit scale
    glm::vec2 offset{0, 0};  // centre relative to the object
};

}  // namespace vistaloom
