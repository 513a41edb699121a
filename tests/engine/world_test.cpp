/*
 * Pins down how a World runs its objects: the order of lifecycle calls, fixed steps, time values,
 * copying and destruction. Most tests attach LifecycleRecorder components that append "tag.Call"
 * to a shared log, step the world with Frame and compare the whole log, so a missing, extra or
 * misplaced call fails. The log is cleared after setup to leave just the calls under test. It is
 * declared before the world that writes to it, because recorders still report while the world is
 * being torn down.
 */
#include "engine/scene/world.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time.hpp"
#include "lifecycle_recorder.hpp"

namespace vistaloom {
namespace {

using Log = std::vector<std::string>;

TEST(World, LifecycleRunsInOrderAndDestroyWaitsForTheEndOfTheFrame) {
    Log log;
    {
        World world;
        GameObject& object = world.CreateGameObject("a");
        object.AddComponent<LifecycleRecorder>(log, "a");
        // On an active object Awake and OnEnable run inside AddComponent, before any frame. Start
        // waits for the next frame.
        EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
        log.clear();

        world.Frame(0.02f);
        EXPECT_EQ(log, (Log{"a.Start", "a.FixedUpdate", "a.Update"}));
        log.clear();

        struct Destroyer : Component {
            GameObject* victim = nullptr;
            Log* out = nullptr;
            void Update() override {
                // Destroy only marks the victim, so it can still be read for the rest of the
                // frame, as the next line does.
                GetWorld().Destroy(victim);
                out->push_back(victim->IsDestroying() ? "marked" : "not marked");
            }
        };
        GameObject& killer = world.CreateGameObject("killer");
        auto& destroyer = killer.AddComponent<Destroyer>();
        destroyer.victim = &object;
        destroyer.out = &log;
        // The killer was created after the victim, so a.Update comes before "marked". The teardown
        // calls follow once the updates are done.
        world.Frame(0.02f);
        // The victim still updates in the frame it was destroyed in, then goes.
        EXPECT_EQ(log, (Log{"a.FixedUpdate", "a.Update", "marked", "a.OnDisable", "a.OnDestroy"}));
        EXPECT_EQ(world.Find("a"), nullptr);
        GameObject& survivor = world.CreateGameObject("b");
        survivor.AddComponent<LifecycleRecorder>(log, "b");
        // The killer still holds the address of the destroyed victim, so it is switched off and
        // its Update cannot use it again.
        killer.SetActive(false);
        // Drops the survivor's Awake and OnEnable, leaving only what the end of the world adds.
        log.clear();
    }
    // The world's own end tears down what is left.
    EXPECT_EQ(log, (Log{"b.OnDisable", "b.OnDestroy"}));
}

TEST(World, InactiveObjectsWakeOnFirstActivationAndSwitchWithTheirParents) {
    Log log;
    World world;
    GameObject& parent = world.CreateGameObject("parent");
    parent.SetActive(false);
    GameObject& child = world.CreateGameObject("child", &parent.GetTransform());
    auto& recorder = child.AddComponent<LifecycleRecorder>(log, "c");
    // Adding to an object under an inactive parent runs nothing, although the child's own flag is
    // on. Both flags are checked because only the combined one decides whether components wake.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    world.Frame(0.02f);
    EXPECT_TRUE(log.empty());

    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
    log.clear();
    // Disabled before its first running frame, the recorder gets no Start in the frame below.
    // Start stays due and comes once it is enabled again.
    recorder.SetEnabled(false);
    world.Frame(0.02f);
    recorder.SetEnabled(true);
    parent.SetActive(false);
    parent.SetActive(true);
    world.Frame(0.02f);
    // The first pair comes from SetEnabled around the idle frame, the second from switching the
    // parent off and on. Awake is not repeated, and Start appears once, just before the first
    // updates.
    EXPECT_EQ(log, (Log{"c.OnDisable", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start",
                        "c.FixedUpdate", "c.Update"}));
    log.clear();
    // Moving under an inactive parent deactivates in the hierarchy too.
    GameObject& off = world.CreateGameObject("off");
    off.SetActive(false);
    child.GetTransform().SetParent(&off.GetTransform());
    EXPECT_EQ(log, (Log{"c.OnDisable"}));
}

TEST(World, ExecutionOrderIsCreationOrderAcrossObjects) {
    Log log;
    World world;
    GameObject& first = world.CreateGameObject("first");
    GameObject& second = world.CreateGameObject("second");
    // Components are added in a different order from their objects, so the log tells the two
    // orders apart: s1, f1, s2 follows the adding of components, not the objects.
    second.AddComponent<LifecycleRecorder>(log, "s1");
    first.AddComponent<LifecycleRecorder>(log, "f1");
    second.AddComponent<LifecycleRecorder>(log, "s2");
    log.clear();
    // A frame of zero length runs no fixed step but still calls Start and Update. All the Starts
    // come before the first Update.
    world.Frame(0.0f);
    EXPECT_EQ(log,
              (Log{"s1.Start", "f1.Start", "s2.Start", "s1.Update", "f1.Update", "s2.Update"}));
    std::vector<std::string> seen;
    world.ForEachComponent<LifecycleRecorder>([&](LifecycleRecorder& r) { seen.push_back(r.tag); });
    EXPECT_EQ(seen, (Log{"s1", "f1", "s2"}));
    // Index 1 is s2, the second recorder on this object. A disabled component must drop out of the
    // typed walk while its sibling s1 stays in.
    second.GetComponents<LifecycleRecorder>()[1]->SetEnabled(false);
    seen.clear();
    world.ForEachComponent<LifecycleRecorder>([&](LifecycleRecorder& r) { seen.push_back(r.tag); });
    EXPECT_EQ(seen, (Log{"s1", "f1"}));
}

// The world walks only the components that do something in a step, and keeps a list per type
// asked for: both must follow creation, activation and destruction exactly as a full walk would.
TEST(World, WalksOfUpdatingAndTypedComponentsFollowTheSceneInCreationOrder) {
    // Overrides nothing, so it has no work in a step. It sits in front of each object's first
    // recorder to check that skipping it does not disturb the order.
    struct Idle : Component {};
    Log log;
    World world;
    GameObject& first = world.CreateGameObject("first");
    first.AddComponent<Idle>();
    first.AddComponent<LifecycleRecorder>(log, "a");
    GameObject& second = world.CreateGameObject("second");
    second.AddComponent<Idle>();
    second.AddComponent<LifecycleRecorder>(log, "b");
    // Asks afresh on each call, so a list kept from an earlier call would show up as stale.
    auto typed = [&world] {
        Log seen;
        world.ForEachComponent<LifecycleRecorder>(
            [&](LifecycleRecorder& r) { seen.push_back(r.tag); });
        return seen;
    };
    EXPECT_EQ(typed(), (Log{"a", "b"}));
    world.Frame(0.02f);
    // Made after the lists: it joins both at its place in creation order.
    first.AddComponent<LifecycleRecorder>(log, "c");
    EXPECT_EQ(typed(), (Log{"a", "b", "c"}));
    log.clear();
    world.Frame(0.02f);
    // Recorders a and b started in the frame before, so only c starts here. It comes last in both
    // walks although it sits on the first object, because it was created last.
    EXPECT_EQ(log, (Log{"c.Start", "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update",
                        "b.Update", "c.Update"}));
    second.SetActive(false);
    EXPECT_EQ(typed(), (Log{"a", "c"}));
    second.SetActive(true);
    world.Destroy(&first);
    // A zero-length frame is enough to carry out the pending destroy, and it adds no fixed step.
    world.Frame(0.0f);
    EXPECT_EQ(typed(), (Log{"b"}));
    EXPECT_EQ(world.FirstComponent<LifecycleRecorder>()->tag, "b");
    log.clear();
    world.Frame(0.02f);
    EXPECT_EQ(log, (Log{"b.FixedUpdate", "b.Update"}));
}

TEST(World, ComponentsAddedDuringUpdateStartInTheNextFrame) {
    Log log;
    // Creates one object from inside the update walk, then clears its pointer so that later frames
    // create no more.
    struct Spawner : Component {
        Log* out = nullptr;
        void Update() override {
            if (out != nullptr) {
                GetWorld().CreateGameObject("late").AddComponent<LifecycleRecorder>(*out, "late");
                out = nullptr;
            }
        }
    };
    World world;
    world.CreateGameObject("spawner").AddComponent<Spawner>().out = &log;
    world.Frame(0.0f);
    // The new component wakes at once, in the middle of the update, but neither starts nor updates
    // in that frame.
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));
    log.clear();
    world.Frame(0.0f);
    EXPECT_EQ(log, (Log{"late.Start", "late.Update"}));
}

TEST(World, FixedStepsFollowTheAccumulatedTime) {
    struct Case {
        float frame;
        std::vector<int> stepsPerFrame;
    };
    const std::vector<Case> cases = {
        {1.0f / 60.0f, {0, 1, 1, 1, 1, 1, 0}},  // 60 frames a second: 5 steps in 6 frames
        {0.02f, {1, 1, 1, 1}},
        {1.0f / 30.0f, {1, 2, 2, 1, 2}},
        {0.05f, {2, 3, 2, 3}},
        {0.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        // Names the frame length in a failure message, since all the cases share the same checks.
        SCOPED_TRACE(c.frame);
        struct Counter : Component {
            int steps = 0;
            // Filled in call order: one entry for each fixed step, then a last one from Update.
            // The checks below rely on that layout.
            std::vector<float> deltas;
            void FixedUpdate() override {
                ++steps;
                // Time::DeltaTime gives the fixed step here and the frame's length in Update, so
                // the same call is recorded in both.
                deltas.push_back(Time::DeltaTime());
            }
            void Update() override { deltas.push_back(Time::DeltaTime()); }
        };
        // A new world for each case starts with no time saved up from the case before.
        World world;
        auto& counter = world.CreateGameObject("c").AddComponent<Counter>();
        std::vector<int> steps;
        for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
            counter.steps = 0;
            counter.deltas.clear();
            world.Frame(c.frame);
            steps.push_back(counter.steps);
            for (int s = 0; s < counter.steps; ++s) {
                EXPECT_FLOAT_EQ(counter.deltas[static_cast<std::size_t>(s)], 0.02f);
            }
            EXPECT_FLOAT_EQ(counter.deltas.back(), c.frame);
        }
        EXPECT_EQ(steps, c.stepsPerFrame);
    }
}

TEST(World, TimeValuesFollowTheSteppedFrames) {
    World world;
    // At half speed, frames of 0.1 and 0.3 add 0.05 and 0.15 to the scaled clock, giving 0.2,
    // while the real clock reaches 0.4.
    world.SetTimeScale(0.5f);
    world.Frame(0.1f);
    world.Frame(0.3f);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.2f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 0.4f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.15f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.3f);
    world.SetMaximumDeltaTime(0.05f);
    // The limit applies after scaling: 1.0 becomes 0.5 and is then cut to 0.05. Limiting first
    // would give 0.025. The real clock ignores the limit and gains the whole second.
    world.Frame(1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 1.4f);
}

TEST(World, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    Log log;
    World world;
    GameObject& outside = world.CreateGameObject("outside");
    auto& outsider = outside.AddComponent<LifecycleRecorder>(log, "out");
    GameObject& root = world.CreateGameObject("root");
    root.GetTransform().SetLocalPosition({1, 2, 3});
    GameObject& child = world.CreateGameObject("child", &root.GetTransform());
    child.SetActive(false);
    auto& a = root.AddComponent<LifecycleRecorder>(log, "a");
    auto& b = child.AddComponent<LifecycleRecorder>(log, "b");
    // One reference points inside the tree to be copied and the other outside it, because the two
    // must be treated differently.
    a.partner = &b;
    b.partner = &outsider;
    root.GetComponent<LifecycleRecorder>()->SetEnabled(false);
    log.clear();

    GameObject& holder = world.CreateGameObject("holder");
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    GameObject& copy = world.Instantiate(root, &holder.GetTransform());
    EXPECT_EQ(log, (Log{"a'.Awake"}));  // disabled: no OnEnable; child inactive: not awake
    EXPECT_EQ(copy.Name(), "root");
    EXPECT_EQ(copy.GetTransform().Parent(), &holder.GetTransform());
    // The copy keeps its local position (1, 2, 3) under its new parent at (10, 0, 0), so its world
    // position is (11, 2, 3).
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(11, 2, 3));
    // The lines below use the child without a further check, so a missing one has to end the test
    // here.
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
    GameObject& childCopy = copy.GetTransform().GetChild(0)->GetGameObject();
    EXPECT_FALSE(childCopy.ActiveSelf());
    auto* aCopy = copy.GetComponent<LifecycleRecorder>();
    auto* bCopy = childCopy.GetComponent<LifecycleRecorder>();
    ASSERT_NE(aCopy, nullptr);
    ASSERT_NE(bCopy, nullptr);
    EXPECT_FALSE(aCopy->Enabled());
    EXPECT_EQ(aCopy->partner, bCopy);      // inside the tree: remapped
    EXPECT_EQ(bCopy->partner, &outsider);  // outside: kept
    // Remapping must touch the copy alone and leave the original's reference as it was.
    EXPECT_EQ(a.partner, &b);
}

TEST(World, InstantiateRefusesUncloneableComponentsAndCreatesNothing) {
    struct Plain : Component {};
    World world;
    GameObject& root = world.CreateGameObject("root");
    // The component that cannot be cloned sits on the child, so the refusal must cover the whole
    // tree and leave no copy of the root behind.
    world.CreateGameObject("child", &root.GetTransform()).AddComponent<Plain>();
    const std::size_t before = world.Objects().size();
    EXPECT_THROW(world.Instantiate(root), std::logic_error);
    EXPECT_EQ(world.Objects().size(), before);
    // The world must still run a frame after the refused copy.
    world.Frame(0.02f);
}

TEST(World, ObjectsAreNotParentedIntoAnotherWorld) {
    World other;
    Transform& foreign = other.CreateGameObject("foreign").GetTransform();
    World world;
    GameObject& original = world.CreateGameObject("original");
    EXPECT_THROW(world.CreateGameObject("stray", &foreign), std::logic_error);
    EXPECT_THROW(world.Instantiate(original, &foreign), std::logic_error);
    // Only the original is left: both calls must refuse before they add an object here or a child
    // to the foreign parent.
    EXPECT_EQ(world.Objects().size(), 1u);
    EXPECT_EQ(foreign.ChildCount(), 0u);
}

TEST(World, DestroyTakesChildrenAndToleratesRepeatsAndDestroysFromOnDestroy) {
    Log log;
    World world;
    struct Chain : Component {
        GameObject* next = nullptr;
        // Asks for another destroy while the world is already carrying one out. The new victim
        // must go in the same frame.
        void OnDestroy() override { GetWorld().Destroy(next); }
    };
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child", &parent.GetTransform());
    child.AddComponent<LifecycleRecorder>(log, "child");
    GameObject& other = world.CreateGameObject("other");
    other.AddComponent<LifecycleRecorder>(log, "other");
    parent.AddComponent<Chain>().next = &other;
    log.clear();
    // The child is doomed twice, by itself and through its parent, and the parent is asked for
    // twice as well. The log must still show a single teardown, and null is ignored.
    world.Destroy(&child);
    world.Destroy(&parent);
    world.Destroy(&parent);
    world.Destroy(nullptr);
    world.Frame(0.0f);
    // Both recorders still start and update in this frame. The child then goes with its parent,
    // and the other object follows through the chain.
    EXPECT_EQ(log,
              (Log{"child.Start", "other.Start", "child.Update", "other.Update", "child.OnDisable",
                   "child.OnDestroy", "other.OnDisable", "other.OnDestroy"}));
    EXPECT_TRUE(world.Objects().empty());
}

TEST(World, ADestroyTakesTheTreeAsItStandsAtTheEndOfTheFrame) {
    Log log;
    World world;
    GameObject& doomed = world.CreateGameObject("doomed");
    GameObject& kept = world.CreateGameObject("kept", &doomed.GetTransform());
    kept.AddComponent<LifecycleRecorder>(log, "kept");
    GameObject& joined = world.CreateGameObject("joined");
    joined.AddComponent<LifecycleRecorder>(log, "joined");
    world.Frame(0.0f);
    log.clear();

    world.Destroy(&doomed);
    world.Destroy(&joined);
    // The child was not destroyed itself. It counts as destroying only through its parent, which
    // is why moving it out clears the mark.
    EXPECT_TRUE(kept.IsDestroying());
    kept.GetTransform().SetParent(nullptr);  // taken out of the doomed tree: it stays
    joined.GetTransform().SetParent(&doomed.GetTransform());  // into it: destroyed once
    EXPECT_FALSE(kept.IsDestroying());
    world.Frame(0.0f);
    // Both objects update, since destruction waits for the end of the frame. The one moved in was
    // also marked by itself, yet is torn down once.
    EXPECT_EQ(log, (Log{"kept.Update", "joined.Update", "joined.OnDisable", "joined.OnDestroy"}));
    ASSERT_EQ(world.Objects(), (std::vector<GameObject*>{&kept}));

    // Having escaped one destroy, the object must still accept a later one of its own.
    world.Destroy(&kept);
    world.Frame(0.0f);
    EXPECT_TRUE(world.Objects().empty());
}

TEST(World, AComponentAddedWhileItsObjectIsTornDownGoesWithIt) {
    Log log;
    World world;
    // Adds a recorder in each of the two teardown calls, so that new components appear while the
    // object is already going.
    struct Leaver : Component {
        Log* log = nullptr;
        void OnDisable() override { GetGameObject().AddComponent<LifecycleRecorder>(*log, "late"); }
        void OnDestroy() override { GetGameObject().AddComponent<LifecycleRecorder>(*log, "last"); }
    };
    GameObject& object = world.CreateGameObject("leaving");
    object.AddComponent<Leaver>().log = &log;
    world.Destroy(&object);
    world.Frame(0.0f);
    // "late" arrives during disabling and is disabled in turn. "last" arrives after that stage, so
    // it is woken and enabled, then goes straight to OnDestroy. Neither starts or updates, as both
    // came after the frame's updates.
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable", "late.OnDisable", "last.Awake",
                        "last.OnEnable", "late.OnDestroy", "last.OnDestroy"}));
    EXPECT_TRUE(world.Objects().empty());
}

TEST(World, StaticResetsRunOnResetAndWhenTheWorldEnds) {
    // Static, so the reset functions can reach it without a capture and it outlives the world. Its
    // address also serves as the key.
    static int counter = 0;
    counter = 5;
    World::AddStaticReset(&counter, [] { counter = 0; });
    World::AddStaticReset(&counter, [] { counter = -1; });  // same key replaces
    {
        World world;
        EXPECT_EQ(World::Current(), &world);
        World::ResetStatics();
        // The value -1 shows that the second function ran last, where the replaced one would have
        // left 0. The 7 set next shows that the world's end runs the reset again.
        EXPECT_EQ(counter, -1);
        counter = 7;
    }
    EXPECT_EQ(counter, -1);
    EXPECT_EQ(World::Current(), nullptr);
}

}  // namespace
}  // namespace vistaloom
