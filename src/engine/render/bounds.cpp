/*
 * Grows a box by rebuilding it from its lowest and highest corners.
 */
#include "engine/render/bounds.hpp"

#include <glm/common.hpp>

namespace vistaloom {

void Bounds::Encapsulate(const glm::vec3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

}  // namespace vistaloom
