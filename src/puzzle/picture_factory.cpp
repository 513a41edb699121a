/*
 * Turns a picture template into a root object ready to be cut. Create checks the template and the
 * texture first and touches the world only afterwards, so a refused template leaves no half-built
 * object behind. It then places the root, works out the sprite from the atlas rectangle and adds
 * the outline and cut settings as components. No cut is made here; the Explodable only receives
 * its settings.
 */
#include "puzzle/picture_factory.hpp"

#include <stdexcept>

#include "engine/assets/texture_loader.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/explodable.hpp"
#include "puzzle/outline_box.hpp"
#include "puzzle/outline_path.hpp"
#include "puzzle/register_as_parent.hpp"

namespace vistaloom {

namespace {

void Require(bool condition, const PictureTemplate& picture, const char* what) {
    if (!condition) {
        throw std::invalid_argument("picture template '" + picture.name + "': " + what);
    }
}

}  // namespace

// The image is loaded before the other overload checks the template, so a missing image is
// reported ahead of a bad size.
GameObject& PictureFactory::Create(World& world, const PictureTemplate& picture) {
    return Create(world, picture, TextureLoader::Load(picture.image));
}

GameObject& PictureFactory::Create(World& world, const PictureTemplate& picture,
                                   std::shared_ptr<Texture> texture) {
    Require(picture.spriteSize.x > 0 && picture.spriteSize.y > 0, picture,
            "sprite size must be positive");
    Require(picture.boxSize.x > 0 && picture.boxSize.y > 0, picture,
            "outline box size must be positive");
    // atlasRect holds two opposite corners as fractions of the image: x, y and z, w.
    const glm::vec2 uvSize(picture.atlasRect.z - picture.atlasRect.x,
                           picture.atlasRect.w - picture.atlasRect.y);
    Require(uvSize.x > 0 && uvSize.y > 0, picture, "atlas rectangle is empty");
    Require(texture != nullptr, picture, "no texture");

    GameObject& root = world.CreateGameObject(picture.name);
    root.GetTransform().SetLocalRotation(Euler(picture.rotation));
    root.GetTransform().SetLocalScale(picture.scale);

    const glm::vec2 pixels(static_cast<float>(texture->Width()),
                           static_cast<float>(texture->Height()));
    // Corner, then width and height, in pixels. For a 1024 x 512 image, (0.25, 0.5, 0.75, 1)
    // becomes (256, 256, 512, 256). A template width of 4 then gives 128 pixels per unit, so the
    // sprite is 2 high whatever spriteSize.y says.
    const glm::vec4 rect(picture.atlasRect.x * pixels.x, picture.atlasRect.y * pixels.y,
                         uvSize.x * pixels.x, uvSize.y * pixels.y);
    // The sprite's world width is the template's; its height follows the image's proportions.
    const float pixelsPerUnit = rect.z / picture.spriteSize.x;
    auto& sprite = root.AddComponent<SpriteRenderer>();
    // The texture is moved away here, so its size has to be read before this line.
    sprite.sprite = std::make_shared<Sprite>(std::move(texture), rect, pixelsPerUnit);
    sprite.color = picture.tint;
    sprite.sortingLayerName = picture.sortingLayerName;
    sprite.sortingOrder = picture.orderInLayer;
    // Only the pieces are drawn; the whole picture would cover them.
    sprite.SetEnabled(false);

    auto& box = root.AddComponent<OutlineBox>();
    box.size = picture.boxSize;
    box.offset = picture.boxOffset;
    // Without a path the box alone is the outline, so no empty OutlinePath is added.
    if (!picture.outlinePath.empty()) {
        root.AddComponent<OutlinePath>().points = picture.outlinePath;
    }

    auto& explodable = root.AddComponent<Explodable>();
    explodable.extraPoints = picture.extraPoints;
    explodable.subshatterSteps = picture.subshatterSteps;
    explodable.seed = picture.seed;
    explodable.fragmentLayer = picture.fragmentLayer;
    explodable.sortingLayerName = picture.sortingLayerName;
    explodable.orderInLayer = picture.orderInLayer;
    explodable.shatterType = picture.shatterType;

    root.AddComponent<RegisterAsParent>();
    return root;
}

}  // namespace vistaloom
