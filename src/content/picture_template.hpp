// A picture template as data: the image, its outline and its cut settings. The game builds the
// picture's root object from it when the picture starts.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace vistaloom {

enum class EShatterType : int { Triangle = 0, Voronoi = 1 };

struct PictureTemplate {
    std::string name;                 // root object name; pieces are named name + " piece"
    std::string image;                // texture resource path
    glm::vec4 atlasRect{0, 0, 1, 1};  // sprite's rectangle in the texture, uv min.xy, max.zw
    glm::vec2 spriteSize{1, 1};       // world size of the sprite at unit scale
    glm::vec4 tint{1, 1, 1, 1};       // sprite renderer colour
    glm::vec3 rotation{0, 0, 0};      // root local Euler angles, degrees
    glm::vec3 scale{1, 1, 1};         // root local scale
    glm::vec2 boxSize{1, 1};          // outline box size, world units at unit scale
    glm::vec2 boxOffset{0, 0};        // outline box offset from the root
    std::vector<glm::vec2>
        outlinePath;  // optional polygonal outline; replaces the box for clipping

    // Cut settings.
    int extraPoints = 0;
    int subshatterSteps = 0;
    int seed = -1;  // -1: seeded from the system tick count
    std::string fragmentLayer = "Default";
    std::string sortingLayerName = "Default";
    int orderInLayer = 0;
    EShatterType shatterType = EShatterType::Triangle;
};

}  // namespace vistaloom
