// Cuts a picture object into triangular pieces: one root-level object per clipped triangle, with
// a three-vertex mesh on the picture's texture, its pivot at the triangle's centroid, registered
// as a billboard of the puzzle and pushed to a random depth inside a ball around the picture.
// The arithmetic lives in CutGeometry; this class reads the scene and builds the objects.
#pragma once

#include <memory>
#include <vector>

#include "puzzle/cut_geometry.hpp"

namespace vistaloom {

class GameObject;
struct Material;

class SpriteExploder {
public:
    // Pixels the pieces' material grows each piece by when drawn (Material::edgeBleedPixels).
    static constexpr float PIECE_EDGE_BLEED_PIXELS = 0.35f;

    // Pieces of `source` (its sprite or mesh renderer, OutlineBox and optional OutlinePath), in
    // cut order. Reseeds the global generator with `seed` (-1: the tick count). Builds `mat` from
    // the source's renderer when null; all pieces share it. The source's local scale and
    // rotation are unit and identity during the cut and restored after it. Throws
    // std::invalid_argument, changing nothing, when the source has no outline box or renderer,
    // or when subshatterSteps is above 0 (pieces have no box to cut them again).
    static std::vector<GameObject*> GenerateTriangularPieces(GameObject& source, int extraPoints,
                                                             int subshatterSteps, int seed,
                                                             std::shared_ptr<Material> mat);

    // One piece from a clipped, re-centred triangle: a root object named source name + " piece".
    static GameObject& generateTriangularPiece(GameObject& source, const PieceShape& piece,
                                               glm::vec3 origScale, glm::quat origRotation,
                                               std::shared_ptr<Material> mat);

    // A material on the source's texture and tint (sprite), or its mesh renderer's material.
    static std::shared_ptr<Material> createFragmentMaterial(GameObject& source);
};

}  // namespace vistaloom
