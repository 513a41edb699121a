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
    for (int i = 0; i < GHOSTS; ++i) {
        GameObject& ghost = GetWorld().CreateGameObject("Stroke Ghost", &GetTransform());
        SpriteRenderer& sprite = ghost.AddComponent<SpriteRenderer>();
        sprite.sprite = runtime.mark->sprite;
        // Behind the mark, the farther copies behind the nearer.
        sprite.sortingOrder = runtime.mark->sortingOrder - 1 - i;
        sprite.color.a = 0.0f;
        runtime.ghosts.push_back(&sprite);
    }
}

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
    const std::size_t kept = static_cast<std::size_t>(GHOSTS * FRAMES_APART + 1);
    if (runtime.path.size() > kept) {
        runtime.path.pop_back();
    }
    const float markAlpha = runtime.mark->color.a;
    for (int i = 0; i < GHOSTS; ++i) {
        SpriteRenderer& ghost = *runtime.ghosts[static_cast<std::size_t>(i)];
        const std::size_t at = static_cast<std::size_t>((i + 1) * FRAMES_APART);
        // A copy shows only where the mark has been; until then it waits on the mark, unseen.
        const bool shown = at < runtime.path.size();
        const float fade = 1.0f - static_cast<float>(i) / GHOSTS;
        Transform& transform = ghost.GetTransform();
        transform.SetPosition(shown ? runtime.path[at] : here);
        transform.SetLocalScale(glm::vec3(NEAREST_SCALE * (0.55f + 0.45f * fade)));
        ghost.color = runtime.mark->color;
        ghost.color.a = shown ? markAlpha * NEAREST_ALPHA * fade * fade : 0.0f;
    }
}

}  // namespace vistaloom
