// Owns the scene objects and runs frames. One frame, in order:
//   1. the main-thread queue drains and queued platform input becomes this frame's input state;
//   2. fixed steps of 0.02 s, as many as the accumulated game time allows, each calling every
//      active component's FixedUpdate (time values inside equal the step);
//   3. Update of every active component, then timed sequences resume, then tweens advance;
//   4. deferred destroys run;
//   5. the draw hook runs.
// Tests build a World and call Frame with any frame time: no window, no clock.
// The most recently constructed (or MakeCurrent, or stepped) world is World::Current(), which the
// statics of Time, Input and the tweens read; when it ends, the newest remaining world takes over.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "engine/input/input_state.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/game_clock.hpp"
#include "engine/tween/tween_runner.hpp"

namespace vistaloom {

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Destroys every object (OnDisable, OnDestroy), kills its tweens, then runs ResetStatics.
    ~World();

    // The current world, or null.
    static World* Current();
    // Makes this world the current one.
    void MakeCurrent();

    // Creates an active object under `parent` (null for the root). Throws std::logic_error when
    // the parent belongs to another world.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Copies `original` with its children and components under `parent` (null for the root),
    // keeping local values. Each component is copied by its copy constructor: its settings come
    // along, its runtime state (ResetOnCopy, see component.hpp) starts fresh. References inside
    // copied components are remapped by their OnCloned (see CloneMap); other pointers are copied
    // as is, and event listeners not at all (see event.hpp). The copies get Awake / OnEnable after
    // the whole tree is built. Throws std::logic_error, creating nothing, when a component of the
    // tree cannot be cloned or the parent belongs to another world.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Marks the object and its children for destruction at the end of this frame (step 4).
    // Null or repeated calls are ignored.
    void Destroy(GameObject* object);

    // Runs one frame of `frameSeconds` real time (game time is that times the time scale).
    void Frame(float frameSeconds);
    // Installs the step-5 hook (the renderer draws the frame in it).
    void SetDrawHook(std::function<void(World&)> hook) { drawHook = std::move(hook); }

    // Calls fn for every enabled component of type T on an object active in the hierarchy, in
    // creation order. The world keeps a list per type asked for, so this walks only the Ts.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) {
        const TypedList& list = ListOf<T>();
        // Index loop: fn may add components, which join the list.
        for (std::size_t i = 0; i < list.members.size(); ++i) {
            const TypedMember member = list.members[i];
            if (member.component->IsActiveAndEnabled()) {
                fn(*static_cast<T*>(member.match));
            }
        }
    }

    // The first active and enabled component of type T in creation order, or null.
    template <class T>
    T* FirstComponent() {
        for (const TypedMember& member : ListOf<T>().members) {
            if (member.component->IsActiveAndEnabled()) {
                return static_cast<T*>(member.match);
            }
        }
        return nullptr;
    }

    // Every live object, in creation order.
    std::vector<GameObject*> Objects() const;
    // The first live object with this name, or null.
    GameObject* Find(const std::string& name) const;

    // Work posted from any thread, run at the start of each frame.
    MainThreadQueue& Queue() { return queue; }
    // This frame's input; the host pushes platform events into it.
    InputState& GetInput() { return input; }
    // Game time, real time and frame count.
    const GameClock& Clock() const { return clock; }
    // The live tween sequences.
    TweenRunner& Tweens() { return tweens; }

    // Game time per real time (1 by default; 0 pauses game time, fixed steps and tweens).
    void SetTimeScale(float scale);
    // Longest game time one frame may advance, seconds; 0 (default) means no limit.
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime = seconds; }
    // Frames per second the host should aim for (60 by default).
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    // Registers a reset of some static state, run by ResetStatics. A reset added again with the
    // same key replaces the earlier one (use the static's address as key).
    static void AddStaticReset(const void* key, std::function<void()> reset);
    // Registers a reset without a key; register it once (e.g. from a function-local static).
    static void AddStaticReset(std::function<void()> reset);
    // Runs every registered reset, in registration order; they stay registered.
    static void ResetStatics();

private:
    friend class GameObject;
    friend class Component;

    // A component of a listed type, and the same object seen as that type.
    struct TypedMember {
        Component* component;
        void* match;
    };
    struct TypedList {
        void* (*match)(Component*) = nullptr;  // the component as the type, or null
        std::vector<TypedMember> members;      // creation order
    };

    // The list of T, made from every component on first use and kept up to date after.
    template <class T>
    TypedList& ListOf() {
        auto [at, made] = typedLists.try_emplace(std::type_index(typeid(T)));
        TypedList& list = at->second;
        if (made) {
            list.match = [](Component* component) -> void* { return dynamic_cast<T*>(component); };
            for (Component* component : components) {
                if (void* match = list.match(component)) {
                    list.members.push_back({component, match});
                }
            }
        }
        return list;
    }

    // Throws std::logic_error, naming the caller, when `parent` is not null and not of this world.
    void RequireOwnParent(const Transform* parent, const char* caller) const;
    void Register(Component& component);
    // Brings one component's Awake / OnEnable / OnDisable in line with its object's state.
    void ApplyState(Component& component, bool objectActive);
    void RunFixedStep();
    void RunUpdate();
    void ResumeCoroutines();
    void RunPendingStarts();
    void RunDestroys();
    void DestroyNow(GameObject& object, std::vector<GameObject*>& removed);

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;  // creation order
    // The same order, less the components known to do nothing in that step or already started.
    std::vector<Component*> updateWalk;
    std::vector<Component*> fixedUpdateWalk;
    std::vector<Component*> pendingStarts;
    std::vector<Component*> coroutineOwners;  // components that have started sequences
    std::unordered_map<std::type_index, TypedList> typedLists;
    std::vector<GameObject*> pendingDestroys;
    MainThreadQueue queue;
    InputState input;
    GameClock clock;
    TweenRunner tweens;
    std::function<void(World&)> drawHook;
    double accumulator = 0.0;
    float maximumDeltaTime = 0.0f;
    int targetFrameRate = 60;
};

}  // namespace vistaloom
