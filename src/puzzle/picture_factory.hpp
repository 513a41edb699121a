// Builds a picture's root object from its template: the picture's sprite (not drawn: only its
// pieces are), the outline box and optional path, the cut settings on an Explodable and the
// RegisterAsParent marker. The Game controller then registers, cuts, scales and scrambles it.
#pragma once

#include <memory>

#include "content/picture_template.hpp"

namespace vistaloom {

class GameObject;
class Texture;
class World;

class PictureFactory {
public:
    // A root object at the world origin with the template's rotation and scale, its picture
    // taken from `texture`. Throws std::invalid_argument naming the template when its sprite or
    // outline box has no positive size or its atlas rectangle is empty.
    static GameObject& Create(World& world, const PictureTemplate& picture,
                              std::shared_ptr<Texture> texture);
    // Same, loading the template's image from the resource folder (throws AssetError when it is
    // missing).
    static GameObject& Create(World& world, const PictureTemplate& picture);
};

}  // namespace vistaloom
