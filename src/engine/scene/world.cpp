/*
 * Owns the objects of a scene, copies and removes them, and drives their components one frame at a
 * time. Each object holds its components, while the world's walk lists keep bare pointers to them,
 * so Register enters a component in the lists and RunDestroys takes it out before its object is
 * freed. Frame fixes the order: posted work, input, fixed steps, Update, sequences, tweens,
 * removals, drawing. Destroy only marks an object, so pointers in the walks stay valid until the
 * removal step. The current-world pointer and the static resets are shared by all worlds of the
 * process.
 */
#include "engine/scene/world.hpp"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "engine/scene/clone_map.hpp"
#include "engine/tween/sequence.hpp"

namespace vistaloom {
namespace {

World* currentWorld = nullptr;

// Live worlds, oldest first: when the current one ends, the newest survivor takes over.
std::vector<World*>& LiveWorlds() {
    // Function-local, so the list exists even when a world is built by a static initialiser of
    // another source file.
    static std::vector<World*> worlds;
    return worlds;
}

// A callback that puts static state back when a world ends. A non-null key identifies it, so
// registering that key again replaces the callback; a null key is never matched.
struct StaticReset {
    const void* key;
    std::function<void()> reset;
};

std::vector<StaticReset>& StaticResets() {
    static std::vector<StaticReset> resets;
    return resets;
}

// Collects an object and everything below it, parents before children.
void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    // Added before the recursion: Instantiate relies on a parent's copy being in its map by the
    // time the children look it up.
    out.push_back(&object);
    Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        CollectTree(transform.GetChild(i)->GetGameObject(), out);
    }
}

}  // namespace

World::World() {
    LiveWorlds().push_back(this);
    currentWorld = this;
}

World::~World() {
    // Handlers that ask for World::Current() during teardown must get the world that is ending,
    // even if another one was current.
    currentWorld = this;
    // Index loops: handlers may still create objects; those are torn down too.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i];
        component->StopAllCoroutines();
        if (component->enabledCalled) {
            // Cleared before the call, so the handler already sees itself as disabled and cannot
            // be run a second time for the same enabling.
            component->enabledCalled = false;
            component->OnDisable();
        }
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i];
        // Stopped again because an OnDisable in the first pass may have started new sequences.
        component->StopAllCoroutines();
        if (component->awoken) {
            component->OnDestroy();
        }
    }
    // Tweens go while the objects they may refer to still exist; the bare-pointer lists follow,
    // and the owning list is emptied last.
    tweens.KillAll();
    components.clear();
    updateWalk.clear();
    fixedUpdateWalk.clear();
    pendingStarts.clear();
    coroutineOwners.clear();
    typedLists.clear();
    objects.clear();
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    currentWorld = live.empty() ? nullptr : live.back();
    // Runs once this world has left the live list, so a reset that asks for the current world gets
    // the survivor or null.
    ResetStatics();
}

World* World::Current() {
    return currentWorld;
}

void World::MakeCurrent() {
    currentWorld = this;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    // Checked before anything is added, so a throw leaves no stray object behind.
    RequireOwnParent(parent, "CreateGameObject");
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects.back();
    if (parent != nullptr) {
        // Keeps the local values, so the new object sits at its parent's origin rather than at the
        // world's.
        object.GetTransform().SetParent(parent, false);
    }
    // Objects are held by unique_ptr, so this reference stays good when the list grows; it ends
    // with the object's removal.
    return object;
}

void World::RequireOwnParent(const Transform* parent, const char* caller) const {
    // A null parent passes: it means the object goes to the root.
    if (parent != nullptr && &parent->GetGameObject().GetWorld() != this) {
        throw std::logic_error(std::string(caller) + ": the parent \"" +
                               parent->GetGameObject().Name() + "\" belongs to another world");
    }
}

void World::Register(Component& component) {
    // Appending keeps every list in creation order. The component joins both update walks whatever
    // its type, and leaves one after its first call there if it has no override.
    components.push_back(&component);
    updateWalk.push_back(&component);
    fixedUpdateWalk.push_back(&component);
    pendingStarts.push_back(&component);
    for (auto& [type, list] : typedLists) {
        // A non-null match means the component belongs in that list; the matched pointer is stored
        // beside it for later use.
        if (void* match = list.match(&component)) {
            list.members.push_back({&component, match});
        }
    }
}

void World::ApplyState(Component& component, bool objectActive) {
    // The component's own switch is not asked here: a disabled component on an active object still
    // gets Awake, but no OnEnable.
    if (objectActive && !component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    // Sequences stop with the object, not with the component's own switch.
    if (!objectActive) {
        component.StopAllCoroutines();
    }
    // Read after Awake, so a component whose enabled flag was cleared in Awake gets no OnEnable
    // here.
    const bool shouldBeEnabled = objectActive && component.enabled;
    if (shouldBeEnabled && !component.enabledCalled) {
        component.enabledCalled = true;
        component.OnEnable();
    } else if (!shouldBeEnabled && component.enabledCalled) {
        component.enabledCalled = false;
        component.OnDisable();
    }
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    RequireOwnParent(parent, "Instantiate");
    std::vector<GameObject*> originals;
    // The list is complete before any copy is linked, so a copy placed below its own original is
    // not copied in turn. The cast only serves CollectTree's signature; the originals are not
    // changed.
    CollectTree(const_cast<GameObject&>(original), originals);
    // Clone every component first, so a refusal leaves the world untouched.
    std::vector<std::vector<std::unique_ptr<Component>>> clones(originals.size());
    for (std::size_t i = 0; i < originals.size(); ++i) {
        for (const auto& component : originals[i]->Components()) {
            std::unique_ptr<Component> copy = component->Clone();
            if (!copy) {
                throw std::logic_error("Instantiate: a component of \"" + originals[i]->Name() +
                                       "\" cannot be cloned (derive it from Cloneable)");
            }
            // Keeps clones[i][c] in step with component c of originals[i]; the pairing in the map
            // below depends on these indices.
            clones[i].push_back(std::move(copy));
        }
    }
    CloneMap map;
    std::vector<GameObject*> copies;
    for (std::size_t i = 0; i < originals.size(); ++i) {
        const GameObject& from = *originals[i];
        objects.push_back(std::make_unique<GameObject>(*this, from.Name()));
        GameObject& copy = *objects.back();
        copy.activeSelf = from.activeSelf;
        // Only the top copy goes under the requested parent. The others look up the copy of their
        // original's parent, which was mapped in an earlier round.
        Transform* copyParent =
            i == 0 ? parent : static_cast<Transform*>(map.Remap(from.GetTransform().Parent()));
        Transform& transform = copy.GetTransform();
        if (copyParent != nullptr) {
            transform.parent = copyParent;
            copyParent->children.push_back(&transform);
        }
        transform.localPosition = from.GetTransform().localPosition;
        transform.localRotation = from.GetTransform().localRotation;
        transform.localScale = from.GetTransform().localScale;
        transform.dirty = true;
        map.Add(&from, &copy);
        map.Add(&from.GetTransform(), &transform);
        for (std::size_t c = 0; c < clones[i].size(); ++c) {
            Component& component = *clones[i][c];
            // Set before Register and OnCloned, since a clone starts unattached and its getters
            // dereference this pointer.
            component.gameObject = &copy;
            map.Add(static_cast<const Component*>(from.Components()[c].get()), &component);
            // Moves ownership only; the component stays at its address, so the reference used on
            // the next line remains valid.
            copy.components.push_back(std::move(clones[i][c]));
            Register(component);
        }
        copies.push_back(&copy);
    }
    // A separate pass, because a component may refer to an object later in the tree, whose copy is
    // in the map only after the loop above.
    for (GameObject* copy : copies) {
        for (const auto& component : copy->components) {
            component->OnCloned(map);
        }
    }
    // Activation waits until the whole tree is linked and every OnCloned has run, so Awake can use
    // remapped references to any copy.
    copies.front()->RefreshActiveState();
    return *copies.front();
}

void World::Destroy(GameObject* object) {
    // Null, an object already on its way out and one of another world are ignored without an
    // error, so calling twice is harmless.
    if (object == nullptr || object->IsDestroying() || &object->GetWorld() != this) {
        return;
    }
    // Only the object is marked: what lies below it when the frame ends goes with it.
    object->destroying = true;
    pendingDestroys.push_back(object);
}

void World::DestroyNow(GameObject& object, std::vector<GameObject*>& removed) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // Index loops: OnDisable and OnDestroy may add components to the object going; those go too.
    for (GameObject* member : tree) {
        // Every OnDisable in the tree comes before the first OnDestroy, so a handler in the next
        // pass finds the whole tree disabled but still in memory.
        for (std::size_t i = 0; i < member->components.size(); ++i) {
            Component* component = member->components[i].get();
            if (component->enabledCalled) {
                component->enabledCalled = false;
                component->StopAllCoroutines();
                component->OnDisable();
            }
        }
    }
    std::vector<const void*> subjects;
    for (GameObject* member : tree) {
        subjects.push_back(member);
        subjects.push_back(&member->GetTransform());
        for (std::size_t i = 0; i < member->components.size(); ++i) {
            Component* component = member->components[i].get();
            component->StopAllCoroutines();
            if (component->awoken) {
                component->OnDestroy();
            }
            subjects.push_back(component);
        }
    }
    // Comes after the handlers, so tweens they started on these subjects are covered, and before
    // the memory behind the addresses is freed.
    tweens.KillTouching(subjects);
    // Only the top is unlinked, so a surviving parent keeps no pointer to it. Links inside the
    // tree stay, which lets RunDestroys recognise a marked child whose parent has gone.
    object.GetTransform().DetachFromParent();
    removed.insert(removed.end(), tree.begin(), tree.end());
}

void World::RunDestroys() {
    std::vector<GameObject*> removed;
    // OnDestroy may destroy more objects; those go in the same step.
    while (!pendingDestroys.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroys);
        for (GameObject* object : batch) {
            // One that lies below another destroyed object goes, or went, with that one's tree.
            const Transform* parent = object->GetTransform().Parent();
            // If a child and then its parent were destroyed, both are in the batch: the child is
            // skipped here and the parent's tree takes it, so its handlers run once.
            if (parent == nullptr || !parent->GetGameObject().IsDestroying()) {
                DestroyNow(*object, removed);
            }
        }
    }
    if (removed.empty()) {
        return;
    }
    // Sets let each list be cleaned in a single pass, however many objects went this frame.
    std::unordered_set<const GameObject*> gone(removed.begin(), removed.end());
    std::unordered_set<const Component*> goneComponents;
    for (GameObject* object : removed) {
        // Has to read the components before the objects are erased at the end, which frees them.
        for (const auto& component : object->components) {
            goneComponents.insert(component.get());
        }
    }
    const auto isGone = [&](const Component* c) { return goneComponents.count(c) > 0; };
    for (std::vector<Component*>* walk :
         {&components, &updateWalk, &fixedUpdateWalk, &pendingStarts, &coroutineOwners}) {
        walk->erase(std::remove_if(walk->begin(), walk->end(), isGone), walk->end());
    }
    for (auto& [type, list] : typedLists) {
        auto& members = list.members;
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&](const TypedMember& m) { return isGone(m.component); }),
                      members.end());
    }
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const auto& o) { return gone.count(o.get()) > 0; }),
                  objects.end());
}

void World::RunPendingStarts() {
    // Index loop: Start may add components, which start in the same pass.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* component = pendingStarts[i];
        // A component that is inactive or disabled stays in the list and gets its Start in the
        // first pass that finds it active.
        if (!component->started && component->IsActiveAndEnabled()) {
            component->started = true;
            component->Start();
        }
    }
    pendingStarts.erase(std::remove_if(pendingStarts.begin(), pendingStarts.end(),
                                       [](const Component* c) { return c->started; }),
                        pendingStarts.end());
}

void World::RunFixedStep() {
    RunPendingStarts();
    for (std::size_t i = 0; i < fixedUpdateWalk.size(); ++i) {
        Component* component = fixedUpdateWalk[i];
        // A component added during this walk is reached by the index loop but has not started, so
        // its first FixedUpdate waits for a later step.
        if (component->started && component->IsActiveAndEnabled()) {
            component->FixedUpdate();
        }
    }
    fixedUpdateWalk.erase(std::remove_if(fixedUpdateWalk.begin(), fixedUpdateWalk.end(),
                                         [](const Component* c) { return !c->inFixedUpdateWalk; }),
                          fixedUpdateWalk.end());
}

void World::RunUpdate() {
    RunPendingStarts();
    for (std::size_t i = 0; i < updateWalk.size(); ++i) {
        Component* component = updateWalk[i];
        // As in the fixed walk, one added by another's Update is passed over until the next frame
        // has run its Start.
        if (component->started && component->IsActiveAndEnabled()) {
            component->Update();
        }
    }
    // Trimmed only after the walk, since erasing inside it would shift entries under the index.
    // Disabled components stay, as their flag is still set.
    updateWalk.erase(std::remove_if(updateWalk.begin(), updateWalk.end(),
                                    [](const Component* c) { return !c->inUpdateWalk; }),
                     updateWalk.end());
}

void World::ResumeCoroutines() {
    std::exception_ptr failure;
    // Index loop: a sequence may start sequences on other components, which join the walk.
    for (std::size_t i = 0; i < coroutineOwners.size(); ++i) {
        Component* component = coroutineOwners[i];
        if (component->coroutines.Count() == 0) {
            continue;
        }
        try {
            component->coroutines.Tick(clock);
        } catch (...) {
            // One failing component does not keep the others from being resumed. The first
            // exception is kept and later ones are dropped.
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    std::size_t kept = 0;
    // Compacts the list in place, in order. The flag is cleared for those leaving so that they can
    // join again with their next sequence.
    for (Component* component : coroutineOwners) {
        if (component->coroutines.Count() > 0) {
            coroutineOwners[kept++] = component;
        } else {
            component->inCoroutineWalk = false;
        }
    }
    coroutineOwners.resize(kept);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void World::SetTimeScale(float scale) {
    // Negative scales become 0. At 0 the scaled time stands still, yet Update, sequences and
    // drawing still run each frame with a delta of 0.
    clock.timeScale = std::max(0.0f, scale);
}

void World::Frame(float frameSeconds) {
    currentWorld = this;
    const double real = std::max(0.0f, frameSeconds);
    double scaled = real * clock.timeScale;
    // The cap limits scaled time only, and 0 or less turns it off. With a scale of 2, a 0.1 s
    // frame and a cap of 0.15, scaled is 0.15 while realtime grows by 0.1.
    if (maximumDeltaTime > 0.0f) {
        scaled = std::min(scaled, static_cast<double>(maximumDeltaTime));
    }
    ++clock.frameCount;
    clock.unscaledDeltaTime = real;
    clock.realtime += real;
    clock.frameTime += scaled;

    // 1. Work posted from other threads, then this frame's input.
    queue.Drain();
    input.BeginFrame(static_cast<float>(real));

    // 2. Fixed steps, each seeing its share of the input since the last frame that ran one. The
    // small tolerance lets frames of exactly one step give one step, despite float frame times.
    accumulator += scaled;
    clock.deltaTime = GameClock::FIXED_STEP;
    // Steps are counted ahead because the input needs to know how many remain. With 2.5 steps
    // accumulated the count is 2, BeginFixedStep gets 2 and then 1, and half a step is carried
    // over.
    int steps = 0;
    for (double left = accumulator; left >= GameClock::FIXED_STEP - 1e-7;
         left -= GameClock::FIXED_STEP) {
        ++steps;
    }
    for (int step = 0; step < steps; ++step) {
        accumulator -= GameClock::FIXED_STEP;
        clock.fixedTime += GameClock::FIXED_STEP;
        ++clock.fixedStepCount;
        // During fixed steps the clock shows fixed time, so code reading time and deltaTime works
        // in either kind of update.
        clock.time = clock.fixedTime;
        input.BeginFixedStep(steps - step);
        RunFixedStep();
    }
    if (steps > 0) {
        input.EndFixedSteps();
    }
    // From here on the clock shows the frame's own time, which can be ahead of fixedTime by the
    // part of a step left in the accumulator.
    clock.deltaTime = scaled;
    clock.time = clock.frameTime;

    // 3. Update, timed sequences, tweens. A sequence's exception is rethrown once the frame is
    // done.
    RunUpdate();
    std::exception_ptr failure;
    try {
        ResumeCoroutines();
    } catch (...) {
        failure = std::current_exception();
    }
    tweens.Advance(static_cast<float>(scaled));

    // 4. Deferred destroys.
    RunDestroys();

    // 5. Draw.
    if (drawHook) {
        // Runs after the removals, so the hook does not meet objects destroyed during this frame's
        // updates.
        drawHook(*this);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::vector<GameObject*> World::Objects() const {
    // A snapshot of non-owning pointers in creation order: the caller may create objects while
    // going through it. Inactive objects and those marked for destruction are included.
    std::vector<GameObject*> live;
    live.reserve(objects.size());
    for (const auto& object : objects) {
        live.push_back(object.get());
    }
    return live;
}

GameObject* World::Find(const std::string& name) const {
    for (const auto& object : objects) {
        // Names need not be unique: the oldest match wins, active or not. Each call scans the
        // list.
        if (object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

void World::AddStaticReset(const void* key, std::function<void()> reset) {
    auto& resets = StaticResets();
    if (key != nullptr) {
        for (StaticReset& existing : resets) {
            if (existing.key == key) {
                // Replaced in place, so the reset keeps its position in the running order.
                existing.reset = std::move(reset);
                return;
            }
        }
    }
    resets.push_back(StaticReset{key, std::move(reset)});
}

void World::AddStaticReset(std::function<void()> reset) {
    AddStaticReset(nullptr, std::move(reset));
}

void World::ResetStatics() {
    // Index loop: a reset may register another.
    auto& resets = StaticResets();
    for (std::size_t i = 0; i < resets.size(); ++i) {
        // Copied out because a reset that registers another may make the vector reallocate and
        // move the function while it runs.
        auto reset = resets[i].reset;
        if (reset) {
            reset();
        }
    }
}

}  // namespace vistaloom
