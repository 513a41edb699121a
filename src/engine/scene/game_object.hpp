// A named node of the scene: a Transform, an active switch and an ordered list of components.
// Objects are created and owned by a World (World::CreateGameObject, World::Instantiate) and
// destroyed with World::Destroy, at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace vistaloom {

class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // The object's name (not unique).
    const std::string& Name() const { return name; }
    // The world that owns the object.
    World& GetWorld() const { return *world; }
    // Position, rotation, scale and the parent-child links.
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    // The object's own switch.
    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every parent active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Switches the object; components of it and its children whose state changes get
    // OnEnable / OnDisable (and Awake on first activation); deactivating stops their sequences.
    void SetActive(bool value);
    // True once World::Destroy was called for it or a current parent (it goes at the end of the
    // frame, with whatever is below it then).
    bool IsDestroying() const;

    // Creates a component of type T from args and attaches it; Awake and OnEnable run at once when
    // the object is active in the hierarchy. Returns the new component.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component of type T (enabled or not), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Every component of type T, in the order attached.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }

    // The first T on this object or below it, depth first in sibling order; objects inactive in
    // the hierarchy are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
            const GameObject& child = transform.GetChild(i)->GetGameObject();
            if (T* found = child.GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // Every T on this object and below it, depth first in sibling order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // The first T on this object or above it, or null.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* at = &transform; at != nullptr; at = at->Parent()) {
            if (T* found = at->GetGameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // All components, in the order attached.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class World;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
            transform.GetChild(i)->GetGameObject().CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    // Brings components in line with the hierarchy state after a change at or above this object.
    void RefreshActiveState();

    World* world;
    std::string name;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    // Kept by RefreshActiveState, which every change of a switch or a parent runs.
    bool activeInHierarchy = true;
    bool destroying = false;  // World::Destroy was called for this object itself
};

}  // namespace vistaloom
