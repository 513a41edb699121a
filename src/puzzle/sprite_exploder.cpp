/*
 * Turns one picture object into a set of triangle objects. The source's outline, renderer bounds
 * and texture rectangle are gathered into a CutSource, CutGeometry works out the triangles from
 * it, and one game object is built for each. The order matters: the source is checked first, then
 * the random generator is seeded and the material settled, and only then is the source put into
 * unit pose for measuring and cutting. The pose guard lives until the function returns, so the
 * pieces take their scale and rotation from the values it saved.
 */
#include "puzzle/sprite_exploder.hpp"

#include <stdexcept>

#include "engine/random/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/outline_box.hpp"
#include "puzzle/outline_path.hpp"
#include "puzzle/register_as_billboard.hpp"

namespace vistaloom {

namespace {

// The sprite renderer wins when an object has both kinds, the same preference
// createFragmentMaterial follows, so the bounds and a material built there come from one renderer.
// Null means there is nothing to cut.
const Drawable* SourceRenderer(const GameObject& source) {
    if (const auto* sprite = source.GetComponent<SpriteRenderer>()) {
        return sprite;
    }
    return source.GetComponent<MeshRenderer>();
}

// Atlas rectangle of the source in texture coordinates.
void SourceUvRange(const GameObject& source, glm::vec2& uvMin, glm::vec2& uvMax) {
    // The whole texture is the fallback, for a mesh source and for a sprite renderer that has no
    // sprite assigned.
    uvMin = glm::vec2(0.0f);
    uvMax = glm::vec2(1.0f);
    if (const auto* sprite = source.GetComponent<SpriteRenderer>(); sprite && sprite->sprite) {
        const glm::vec2 a = sprite->sprite->UvMin();
        const glm::vec2 b = sprite->sprite->UvMax();
        // Sorted on each axis, so uvMin never exceeds uvMax even if the sprite reports swapped
        // corners: (0.5, 0.25) and (0.0, 0.75) become (0.0, 0.25) and (0.5, 0.75).
        uvMin = glm::min(a, b);
        uvMax = glm::max(a, b);
    }
}

// Unit scale and identity rotation for the duration of the cut, restored however it ends.
class UnitPose {
public:
    // The old scale and rotation are saved in the initialiser list, before the body overwrites
    // them.
    explicit UnitPose(Transform& t)
        : transform(t), scale(t.LocalScale()), rotation(t.LocalRotation()) {
        transform.SetLocalScale(glm::vec3(1.0f));
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // A copy would restore the transform a second time, possibly over a change made in between.
    UnitPose(const UnitPose&) = delete;
    UnitPose& operator=(const UnitPose&) = delete;
    ~UnitPose() {
        transform.SetLocalScale(scale);
        transform.SetLocalRotation(rotation);
    }

    Transform& transform;
    const glm::vec3 scale;
    const glm::quat rotation;
};

}  // namespace

// A sprite source gets a new material on each call, so editing it leaves the source alone. A mesh
// source hands out the very material it draws with, so an edit shows on the source too. The empty
// material at the end is for an object with neither renderer, which GenerateTriangularPieces
// rejects beforehand.
std::shared_ptr<Material> SpriteExploder::createFragmentMaterial(GameObject& source) {
    if (const auto* sprite = source.GetComponent<SpriteRenderer>()) {
        auto material = std::make_shared<Material>();
        material->texture = sprite->sprite ? sprite->sprite->GetTexture() : nullptr;
        material->color = sprite->color;
        // Neighbouring pieces are placed through transforms of their own, so their shared
        // corners round apart by a hair; a third of a pixel of overlap closes the cracks.
        material->edgeBleedPixels = PIECE_EDGE_BLEED_PIXELS;
        return material;
    }
    if (const auto* mesh = source.GetComponent<MeshRenderer>()) {
        return mesh->sharedMaterial;
    }
    return std::make_shared<Material>();
}

std::vector<GameObject*> SpriteExploder::GenerateTriangularPieces(GameObject& source,
                                                                  int extraPoints,
                                                                  int subshatterSteps, int seed,
                                                                  std::shared_ptr<Material> mat) {
    const auto* box = source.GetComponent<OutlineBox>();
    // All three checks stand ahead of the reseed and the pose change, so a rejected call leaves
    // both the generator and the source untouched.
    if (box == nullptr) {
        throw std::invalid_argument("picture '" + source.Name() +
                                    "' has no outline box: the piece depth needs it");
    }
    const Drawable* renderer = SourceRenderer(source);
    if (renderer == nullptr) {
        throw std::invalid_argument("picture '" + source.Name() + "' has no renderer to cut");
    }
    if (subshatterSteps > 0) {
        throw std::invalid_argument("picture '" + source.Name() +
                                    "': subshatterSteps above 0 is not supported");
    }

    // A fixed seed repeats the same random draws; -1 is reserved for the tick count and so can't
    // serve as a fixed seed.
    Random::InitState(seed == -1 ? Random::TickCount() : seed);
    if (!mat) {
        mat = createFragmentMaterial(source);
    }

    Transform& transform = source.GetTransform();
    // Must come before GetBounds, so that the picture is measured without its own scale and
    // rotation.
    const UnitPose pose(transform);

    CutSource cut;
    const auto* path = source.GetComponent<OutlinePath>();
    // Without an outline path the list is empty, and OutlinePoints has only the box's size and
    // offset to work from.
    cut.outline = CutGeometry::OutlinePoints(box->size, box->offset,
                                             path ? path->points : std::vector<glm::vec2>{});
    cut.boxSize = box->size;
    cut.position = transform.Position();
    const Bounds bounds = renderer->GetBounds();
    cut.boundsMin = glm::vec2(transform.InverseTransformPoint(bounds.Min()));
    // Under the unit pose the local scale is 1 on each axis, so this division leaves the size as
    // it is.
    cut.boundsSize = glm::vec2(bounds.Size()) / glm::vec2(transform.LocalScale());
    SourceUvRange(source, cut.uvMin, cut.uvMax);
    // Taken from the guard, because the transform itself reads unit and identity at this point.
    cut.origScale = pose.scale;
    cut.origRotation = pose.rotation;
    cut.extraPoints = extraPoints;

    std::vector<GameObject*> pieces;
    // The cut draws its random numbers through this callback, from the generator seeded above;
    // that is how the seed governs the pieces.
    for (const PieceShape& shape :
         CutGeometry::Cut(cut, [](float a, float b) { return Random::Range(a, b); })) {
        // The vector holds plain pointers to objects created in the source's world and doesn't own
        // them.
        pieces.push_back(&generateTriangularPiece(source, shape, pose.scale, pose.rotation, mat));
    }
    return pieces;
}

GameObject& SpriteExploder::generateTriangularPiece(GameObject& source, const PieceShape& piece,
                                                    glm::vec3 origScale, glm::quat origRotation,
                                                    std::shared_ptr<Material> mat) {
    GameObject& object = source.GetWorld().CreateGameObject(source.Name() + " piece");
    Transform& transform = object.GetTransform();
    // The cut ran in unit pose, so the picture's own scale and rotation are put back here, on the
    // piece's transform, while the mesh keeps the vertices as the cut delivered them.
    transform.SetLocalScale(origScale);
    transform.SetLocalRotation(origRotation);
    transform.SetPosition(piece.position);

    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({piece.vertices.begin(), piece.vertices.end()});
    mesh->SetUv({piece.uvs.begin(), piece.uvs.end()});
    mesh->SetTriangles({0, 1, 2});
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.sharedMaterial = std::move(mat);

    auto& outline = object.AddComponent<OutlinePath>();
    // The piece's outline is its own triangle, flattened by dropping z.
    for (const glm::vec3& v : piece.vertices) {
        outline.points.emplace_back(v.x, v.y);
    }
    object.AddComponent<RegisterAsBillboard>().Init();
    return object;
}

}  // namespace vistaloom
