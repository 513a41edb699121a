/*
 * Cuts a picture into pieces through SpriteExploder and keeps the list of them together with their
 * outlines. fragmentInEditor drives a whole cut: it clears away old pieces, has generateFragments
 * make new ones, then copies each outline and hangs the piece under this object. Addons and the
 * callback are told inside generateFragments, so they run before this class parents the pieces and
 * while the polygons still describe the cut before.
 */
#include "puzzle/explodable.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/explodable_addon.hpp"
#include "puzzle/outline_path.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/sprite_exploder.hpp"

namespace vistaloom {

void Explodable::fragmentInEditor() {
    if (!runtime.fragments.empty()) {
        deleteFragments();
    }
    generateFragments();
    runtime.polygons.clear();
    runtime.polygons.reserve(runtime.fragments.size());
    Transform& root = GetTransform();
    for (GameObject* piece : runtime.fragments) {
        const auto* outline = piece->GetComponent<OutlinePath>();
        // A piece without an OutlinePath still gets an entry, an empty one, so polygons[i] belongs
        // to fragments[i].
        runtime.polygons.push_back(outline ? outline->points : std::vector<glm::vec2>{});
        piece->GetTransform().SetParent(&root, true);
    }
}

void Explodable::deleteFragments() {
    auto& billboards = PlayerInputs::billboards;
    for (GameObject* piece : runtime.fragments) {
        // The puzzle must not turn a piece that is about to go.
        billboards.erase(std::remove(billboards.begin(), billboards.end(), &piece->GetTransform()),
                         billboards.end());
        GetWorld().Destroy(piece);
    }
    runtime.fragments.clear();
}

void Explodable::generateFragments() {
    // Only forgets the old pieces; destroying them is the work of deleteFragments, which
    // fragmentInEditor calls first.
    runtime.fragments.clear();
    switch (shatterType) {
        case EShatterType::Triangle:
            runtime.fragments = SpriteExploder::GenerateTriangularPieces(
                GetGameObject(), extraPoints, subshatterSteps, seed, nullptr);
            break;
        case EShatterType::Voronoi:
            // No picture uses cells, and cell pieces would have neither billboards nor depth.
            LogWarning("picture '", GetGameObject().Name(), "': Voronoi cut is not supported");
            break;
        default:
            LogWarning("invalid choice");
            break;
    }
    for (GameObject* piece : runtime.fragments) {
        if (auto* renderer = piece->GetComponent<MeshRenderer>()) {
            renderer->sortingLayerName = sortingLayerName;
            renderer->sortingOrder = orderInLayer;
        }
    }
    // Listeners hear of an empty cut too, for example after a Voronoi request. Addons come before
    // the callback.
    for (ExplodableAddon* addon : GetGameObject().GetComponents<ExplodableAddon>()) {
        if (addon->Enabled()) {
            addon->OnFragmentsGenerated(runtime.fragments);
        }
    }
    if (OnFragmentsGenerated) {
        OnFragmentsGenerated(runtime.fragments);
    }
}

}  // namespace vistaloom
