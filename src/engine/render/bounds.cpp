#include "engine/render/bounds.hpp"

#include <glm/common.hpp>

namespace vistaloom {

bool Bounds::Contains(const glm::vec3& point) const {
    const glm::vec3 min = Min();
    const glm::vec3 max = Max();
    return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x &&
           point.y <= max.y && point.z <= max.z;
}

void Bounds::Encapsulate(const glm::vec3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

}  // namespace vistaloom
