// A polygonal outline in the object's local plane: clips a picture's pieces when present, and
// records each piece's own triangle.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/component.hpp"

namespace vistaloom {

class OutlinePath : public Cloneable<OutlinePath> {
public:
    std::vector<glm::vec2> points;  // local, world units at unit scale, in path order
};

}  // namespace vistaloom
