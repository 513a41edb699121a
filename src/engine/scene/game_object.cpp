/*
 * Ties a node's components to the world and keeps its cached activeInHierarchy flag true to its
 * own switch and its parents. Changes run down the tree through RefreshActiveState, which hands
 * each component to the world's ApplyState.
 */
#include "engine/scene/game_object.hpp"

#include "engine/scene/world.hpp"

namespace vistaloom {

GameObject::GameObject(World& owner, std::string objectName)
    : world(&owner), name(std::move(objectName)), transform(*this) {}

GameObject::~GameObject() = default;

// Climbs the parents because the flag is set only on the object passed to Destroy.
bool GameObject::IsDestroying() const {
    for (const Transform* at = &transform; at != nullptr; at = at->Parent()) {
        if (at->GetGameObject().destroying) {
            return true;
        }
    }
    return false;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    RefreshActiveState();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The owner and the list entry are set before ApplyState, so a handler run there can already
    // reach its object and be found on it.
    attached.gameObject = this;
    components.push_back(std::move(component));
    world->Register(attached);
    world->ApplyState(attached, ActiveInHierarchy());
}

void GameObject::RefreshActiveState() {
    const Transform* parent = transform.Parent();
    // Reads the parent's cached flag, so a parent must be updated before its children.
    activeInHierarchy =
        activeSelf && (parent == nullptr || parent->GetGameObject().activeInHierarchy);
    const bool active = activeInHierarchy;
    // Index loops: handlers may add components or children while this runs.
    for (std::size_t i = 0; i < components.size(); ++i) {
        world->ApplyState(*components[i], active);
    }
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        transform.GetChild(i)->GetGameObject().RefreshActiveState();
    }
}

}  // namespace vistaloom
