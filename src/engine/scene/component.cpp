/*
 * Connects a component to its object and world: lookups go through the owning object, and changes
 * of the enabled switch are passed to the world to apply. Coroutines live in the component's own
 * runner, while the world keeps a list of the components that have some.
 */
#include "engine/scene/component.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

World& Component::GetWorld() const {
    return gameObject->GetWorld();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before ApplyState so that handlers run from there read the new value.
    enabled = value;
    if (gameObject != nullptr) {
        gameObject->GetWorld().ApplyState(*this, gameObject->ActiveInHierarchy());
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject != nullptr && gameObject->ActiveInHierarchy();
}

CoroutineId Component::StartCoroutine(Coroutine coroutine) {
    if (gameObject == nullptr || !gameObject->ActiveInHierarchy()) {
        LogWarning("StartCoroutine: \"", gameObject != nullptr ? gameObject->Name() : "",
                   "\" is not active; the sequence was not started");
        return 0;
    }
    World& world = gameObject->GetWorld();
    const CoroutineId id = coroutines.Start(std::move(coroutine), world.Clock());
    // A sequence that ended during Start needs no walk; the flag keeps this component from being
    // listed twice.
    if (coroutines.Count() > 0 && !inCoroutineWalk) {
        inCoroutineWalk = true;
        world.coroutineOwners.push_back(this);
    }
    return id;
}

bool Component::StopCoroutine(CoroutineId id) {
    return coroutines.Stop(id);
}

void Component::StopAllCoroutines() {
    coroutines.StopAll();
}

}  // namespace vistaloom
