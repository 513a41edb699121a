// Base of all behaviour attached to a GameObject. Lifecycle, all in creation order across the
// world: Awake once when the object is first active in the hierarchy (at once if it already is),
// OnEnable / OnDisable whenever the component becomes (in)active (object active in hierarchy and
// component enabled), Start once before its first FixedUpdate or Update, Update every frame,
// FixedUpdate every fixed step, OnDestroy when the object is destroyed (if Awake ran).
//
// How to write a component:
// - Derive through Cloneable<T> (Cloneable<T, Base> under a drawable, graphic or selectable base)
//   so World::Instantiate can copy it from a template. Only a scene singleton that is never copied
//   derives from Component directly.
// - Authored settings, what the scene sets when it builds the object (numbers, texts, clips,
//   colours, references to other objects), are plain fields: public, or private behind a setter.
//   Write no copy constructor: the compiler's one is the copy Instantiate makes, so every setting,
//   one added later included, is copied.
// - Runtime state, what the component keeps while it runs (flags, timers, live sequences, event
//   handles, parts found on its own object), lives in one private `struct Runtime` held as
//   `ResetOnCopy<Runtime> runtime;`. A copy starts it from its defaults; a member that every
//   instance needs its own of (a seed) gets that in its initialiser. Outside code reads it through
//   getters.
// - Settings that point into the copied subtree are moved to the copies in OnCloned with
//   `field = map.Remap(field);` (pointers outside the subtree come back unchanged).
// - A copy takes no event listeners (see event.hpp), so a component listens to the controls of
//   its own tree from Awake (`button->onClick.Add(...)`), never through a listener its builder
//   added to the template.
// - Add the type to its module's instantiate_settings_test.cpp with every setting off its default.
// For example:
//     class Countdown : public Cloneable<Countdown> {
//     public:
//         float seconds = 3.0f;     // authored
//         UiText* label = nullptr;  // authored; OnCloned remaps it
//         bool IsRunning() const { return runtime.running; }
//     protected:
//         void OnCloned(const CloneMap& map) override { label = map.Remap(label); }
//     private:
//         struct Runtime {
//             bool running = false;
//             float left = 0.0f;
//         };
//         ResetOnCopy<Runtime> runtime;
//     };
#pragma once

#include <memory>

#include "engine/core/coroutine_runner.hpp"
#include "engine/scene/reset_on_copy.hpp"

namespace vistaloom {

class CloneMap;
class GameObject;
class Transform;
class World;

class Component {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    // The object this component is attached to.
    GameObject& GetGameObject() const { return *gameObject; }
    // The transform of that object.
    Transform& GetTransform() const;
    // The world of that object.
    World& GetWorld() const;

    // The component's own switch; disabled components get no Update, FixedUpdate or Start.
    bool Enabled() const { return enabled; }
    // Switches the component, calling OnEnable / OnDisable if its object is active in the
    // hierarchy.
    void SetEnabled(bool value);
    // Enabled and the object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a timed sequence on this component, running it up to its first wait. Returns 0 and
    // drops the sequence when the object is not active in the hierarchy. Sequences keep running
    // while the component is disabled; they stop when the object is deactivated or destroyed.
    CoroutineId StartCoroutine(Coroutine coroutine);
    // Stops one sequence of this component; false if it is not running.
    bool StopCoroutine(CoroutineId id);
    // Stops every sequence of this component.
    void StopAllCoroutines();
    // The sequences of this component (the world resumes them each frame).
    CoroutineRunner& Coroutines() { return coroutines; }

    // A copy of this component, unattached; null when the type cannot be cloned.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    Component() = default;
    // Copies only the enabled flag: a copy starts unattached, un-awoken, with no sequences.
    Component(const Component& other) : enabled(other.enabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Empty here: a type that does not override them leaves the world's update walks after their
    // first call, so a frame visits only the components that do something in it. An override
    // must not call these.
    virtual void Update() { inUpdateWalk = false; }
    virtual void FixedUpdate() { inFixedUpdateWalk = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called on a fresh copy made by Instantiate, before its Awake, to remap references.
    virtual void OnCloned(const CloneMap& map) { (void)map; }

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool inUpdateWalk = true;
    bool inFixedUpdateWalk = true;
    bool inCoroutineWalk = false;  // in the world's list of components with sequences
    CoroutineRunner coroutines;
};

// CRTP helper that gives a copyable component type its Clone.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace vistaloom
