/*
 * Records the mark's world position each frame and sets every copy at an older point of that path.
 * Awake finds the mark and fills the list of copies up to GHOSTS, nearest first, and Update relies
 * on that full list. Without a sprite beside it the component stays idle.
 */
#include "app/stroke_trail.hpp"

#include <glm/geometric.hpp>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {

void StrokeTrail::Awake() {
    runtime.mark = GetGameObject().GetComponent<SpriteRenderer>();
    if (runtime.mark == nullptr) {
        return;
    }
    // A copy of a running stroke comes with its copies already; it takes those on.
    Transform& own = GetTransform();
    for (std::size_t i = 0; i < own.ChildCount() && runtime.ghosts.size() < GHOSTS; ++i) {
        GameObject& child = own.GetChild(i)->GetGameObject();
        if (child.Name() == GHOST_NAME) {
            if (auto* sprite = child.GetComponent<SpriteRenderer>()) {
                runtime.ghosts.push_back(sprite);
            }
        }
    }
    while (runtime.ghosts.size() < GHOSTS) {
        GameObject& ghost = GetWorld().CreateGameObject(GHOST_NAME, &own);
        SpriteRenderer& sprite = ghost.AddComponent<SpriteRenderer>();
        sprite.sprite = runtime.mark->sprite;
        // Behind the mark, the farther copies behind the nearer.
        sprite.sortingOrder =
            runtime.mark->sortingOrder - 1 - static_cast<int>(runtime.ghosts.size());
        sprite.color.a = 0.0f;
        runtime.ghosts.push_back(&sprite);
    }
}

// Old positions are dropped, so a stroke shown again does not trail from where it was hidden.
void StrokeTrail::OnEnable() {
    runtime.path.clear();
}

void StrokeTrail::Update() {
    if (runtime.mark == nullptr) {
        return;
    }
    const glm::vec3 here = GetTransform().Position();
    if (!runtime.path.empty() && glm::length(here - runtime.path.front()) > JUMP) {
        runtime.path.clear();
    }
    runtime.path.push_front(here);
    // Ten copies three frames apart reach back to index 30, so 31 positions are kept, the current
    // one included.
    const std::size_t kept = GHOSTS * FRAMES_APART + 1;
    if (runtime.path.size() > kept) {
        runtime.path.pop_back();
    }
    const float markAlpha = runtime.mark->color.a;
    for (std::size_t i = 0; i < GHOSTS; ++i) {
        SpriteRenderer& ghost = *runtime.ghosts[i];
        const std::size_t at = (i + 1) * FRAMES_APART;
        // A copy shows only where the mark has been; until then it waits on the mark, unseen.
        const bool shown = at < runtime.path.size();
        // Falls from 1 for the nearest copy to 0.1 for the tenth. Alpha uses its square, so the
        // tenth has 0.006 of the mark's alpha, while its scale only drops from 0.8 to about 0.48.
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(GHOSTS);
        Transform& transform = ghost.GetTransform();
        // The copies are children and move with the mark, so their world position is set again
        // every frame.
        transform.SetPosition(shown ? runtime.path[at] : here);
        transform.SetLocalScale(glm::vec3(NEAREST_SCALE * (0.55f + 0.45f * fade)));
        ghost.color = runtime.mark->color;
        ghost.color.a = shown ? markAlpha * NEAREST_ALPHA * fade * fade : 0.0f;
    }
}

}  // namespace vistaloom
