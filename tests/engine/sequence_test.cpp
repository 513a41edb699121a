/*
 * Drives tween sequences by advancing a World in fixed time steps and checks the values written
 * and the order of the callbacks. Sequences register with the current world when they are created,
 * and World::Frame moves them on, so a world must exist before Sequence::Create is called. Most
 * checks read either the animated value or the fixture's log, to which the Note callbacks append.
 * Targets such as the address of a local int serve merely as keys by which KillTweensOf finds
 * sequences.
 */
#include "engine/tween/sequence.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/rotation.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

using Log = std::vector<std::string>;

class SequenceTest : public testing::Test {
protected:
    Log log;  // before the world: kill handlers still write to it while the world ends
    World world;
    // Declared after the world because its initialiser creates the object there.
    Transform& transform = world.CreateGameObject("moved").GetTransform();

    // The text is copied into the callback, but the log is reached through the fixture, which
    // therefore has to outlive the callback.
    Sequence::Callback Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(SequenceTest, TweensFollowTheDefaultEaseAndChainFromWhereTheyStart) {
    auto sequence = Sequence::Create(&transform);
    sequence->Append(Tween::LocalMove(transform, {10, 0, 0}, 1.0f))
        .Append(Tween::LocalMove(transform, {10, 4, 0}, 1.0f).SetEase(EEase::Linear))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.0f);
    world.Frame(0.5f);
    // Ease-out quad: half the time, three quarters of the way.
    EXPECT_NEAR(transform.LocalPosition().x, 7.5f, 1e-4f);
    // This step runs from 0.5 to 1.5 and crosses the join at 1.0. The second move must take its
    // start after the first has written x = 10; with a start of x = 0 taken when it was built, x
    // would be 5 here.
    world.Frame(1.0f);
    EXPECT_NEAR(transform.LocalPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(transform.LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_TRUE(log.empty());
    world.Frame(1.0f);
    EXPECT_NEAR(transform.LocalPosition().y, 4.0f, 1e-4f);
    // Running past the end completes the sequence and then kills it, in that order, and the world
    // lets go of it. The test's own pointer keeps it readable.
    EXPECT_EQ(log, (Log{"complete", "kill"}));
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(SequenceTest, CallbacksFireOnceWhenReachedAndUpdatesFollowEachAdvance) {
    auto sequence = Sequence::Create(this);
    sequence->InsertCallback(0.0f, Note("at0"))
        .InsertCallback(0.25f, Note("at0.25b"))
        .InsertCallback(0.25f, Note("at0.25c"))
        .InsertCallback(0.1f, Note("at0.1"))
        .OnUpdate(Note("update"));
    // The steps reach 0.05, 0.35 and 0.65. Callbacks run by time and not by insertion order, ties
    // keep the order in which they were added, and the update comes after them. The sequence is
    // only 0.25 long, so it ends in the second step and the third logs nothing.
    world.Frame(0.05f);
    world.Frame(0.3f);
    world.Frame(0.3f);
    EXPECT_EQ(log, (Log{"at0", "update", "at0.1", "at0.25b", "at0.25c", "update"}));
}

TEST_F(SequenceTest, KillStopsWithoutCompletingAndKillWithCompleteJumpsToTheEnd) {
    auto moving = Sequence::Play(&transform, Tween::Scale(transform, {3, 3, 3}, 1.0f));
    moving->OnComplete(Note("complete")).OnKill(Note("kill"));
    world.Frame(0.5f);
    const glm::vec3 halfway = transform.LocalScale();
    // A plain kill leaves the scale where the last frame put it and skips the completion callback.
    moving->Kill();
    world.Frame(0.5f);
    EXPECT_EQ(transform.LocalScale(), halfway);
    EXPECT_EQ(log, (Log{"kill"}));
    EXPECT_FALSE(moving->IsActive());
    moving->Kill(true);  // dead already: nothing
    EXPECT_EQ(log.size(), 1u);

    log.clear();
    auto turning = Sequence::Play(&transform, Tween::Rotate(transform, glm::vec3(0, 90, 0), 1.0f));
    turning->InsertCallback(0.9f, Note("skipped")).OnComplete(Note("complete"));
    // Completing by kill takes effect at once, without a frame: the end rotation is written and
    // OnComplete runs, but the callback at 0.9 that was jumped over does not.
    turning->Kill(true);
    EXPECT_LT(Angle(transform.Rotation(), Euler({0, 90, 0})), 1e-3f);
    EXPECT_EQ(log, (Log{"complete"}));
}

TEST_F(SequenceTest, KillTweensOfFromInsideACallbackIsSafe) {
    int a = 0;
    int b = 0;
    auto first = Sequence::Create(&a);
    first->InsertCallback(0.1f, [&] {
        log.push_back("first");
        // The count includes the sequence whose callback is running. Its second callback, due at
        // the same 0.1, must then stay silent.
        EXPECT_EQ(Sequence::KillTweensOf(&a), 1);  // itself
        // Both of these are due within this same 0.2 step but have not had their turn yet, so
        // neither they nor b2's completion may run.
        EXPECT_EQ(Sequence::KillTweensOf(&b), 2);
        Sequence::DelayedCall(0.0f, Note("created inside"));
    });
    first->InsertCallback(0.1f, Note("after kill"));
    first->OnKill(Note("first killed"));
    Sequence::DelayedCall(0.1f, Note("b1"), &b);
    Sequence::DelayedCall(0.1f, Note("b2"), &b)->OnComplete(Note("b2 complete"));
    world.Frame(0.2f);
    EXPECT_EQ(log, (Log{"first", "first killed"}));
    // A sequence created during a frame waits for the next one, even with no delay; a step of zero
    // length is enough to fire it.
    world.Frame(0.0f);
    EXPECT_EQ(log, (Log{"first", "first killed", "created inside"}));
    EXPECT_EQ(Sequence::KillTweensOf(&a), 0);
}

TEST_F(SequenceTest, ATweenThatCompletesItsSequenceWhileWritingLeavesEveryTweenAtItsEnd) {
    float first = 0.0f;
    float second = 0.0f;
    auto sequence = Sequence::Create(&first);
    Sequence* self = sequence.get();
    sequence
        ->Insert(0.0f, Tween::Float([&] { return first; },
                                    [&](float v) {
                                        // The value is stored before the kill. The other way
                                        // round, this frame's eased 0.75 would overwrite the 1
                                        // that completing has just written. Completing goes
                                        // through this setter again, so the repeated Kill must do
                                        // no harm.
                                        first = v;
                                        self->Kill(true);  // as a listener of the written value may
                                    },
                                    1.0f, 1.0f))
        .Insert(0.0f,
                Tween::Float([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f));
    world.Frame(0.5f);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FLOAT_EQ(first, 1.0f);
    // The frame must not go on to write its own 0.75 here after the kill has put this tween at its
    // end.
    EXPECT_FLOAT_EQ(second, 1.0f);
}

TEST_F(SequenceTest, LoopsRestartFromTheStartValues) {
    struct Case {
        int loops;
        int expectedLoops;
        bool completes;
    };
    // Three loops complete, zero counts as one, and -1 repeats without end, which makes ten loops
    // in the 10 seconds run below.
    for (const Case c : {Case{3, 3, true}, Case{0, 1, true}, Case{-1, 10, false}}) {
        SCOPED_TRACE(c.loops);
        float value = 0.0f;
        int callbacks = 0;
        bool completed = false;
        auto sequence = Sequence::Create(&value);
        sequence
            ->Insert(0.0f,
                     Tween::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                         .SetEase(EEase::Linear))
            .InsertCallback(0.5f, [&] { ++callbacks; })
            .SetLoops(c.loops)
            .OnComplete([&] { completed = true; });
        // A quarter is exact in binary, so forty steps add up to exactly 10 and the loop
        // boundaries are hit without drift.
        for (int i = 0; i < 40; ++i) {
            world.Frame(0.25f);
        }
        EXPECT_EQ(sequence->CompletedLoops(), c.expectedLoops);
        EXPECT_EQ(callbacks, c.expectedLoops);
        EXPECT_EQ(completed, c.completes);
        if (!c.completes) {
            EXPECT_NEAR(value, 0.0f, 1e-5f);  // 40 quarter steps: at a loop start again
            // The setter and callbacks refer to locals of this pass, so the endless sequence must
            // be gone before they are.
            sequence->Kill();
        }
    }
}

TEST_F(SequenceTest, ColourAndAlphaTweensGoThroughTheAccessors) {
    glm::vec4 colour(1, 0, 0, 1);
    auto get = [&] { return colour; };
    auto set = [&](glm::vec4 c) { colour = c; };
    Sequence::Create(&colour)
        ->Insert(0.0f, Tween::Color(get, set, {0, 0, 1, 1}, 1.0f).SetEase(EEase::Linear))
        .Insert(1.0f, Tween::Alpha(get, set, 0.0f, 1.0f).SetEase(EEase::Linear));
    world.Frame(0.5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-5f);
    // At 1.5 the colour tween is over and the alpha tween is halfway. The alpha tween has to leave
    // the blue it finds alone.
    world.Frame(1.0f);
    EXPECT_NEAR(colour.b, 1.0f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, DestroyingTheObjectATweenWritesToKillsTheTween) {
    GameObject& doomed = world.CreateGameObject("doomed");
    // The sequence has no target here, so the link to the doomed object must come from the tween's
    // own transform.
    auto sequence = Sequence::Play(nullptr, Tween::Move(doomed.GetTransform(), {5, 0, 0}, 1.0f));
    sequence->OnKill(Note("kill")).OnComplete(Note("complete"));
    world.Frame(0.1f);
    world.Destroy(&doomed);
    world.Frame(0.1f);
    EXPECT_EQ(log, (Log{"kill"}));
    world.Frame(1.0f);  // would write to a freed transform if it still ran
}

TEST_F(SequenceTest, TimeScaleZeroHoldsTweens) {
    world.SetTimeScale(0.0f);
    auto sequence = Sequence::DelayedCall(0.1f, Note("fired"));
    world.Frame(1.0f);
    EXPECT_TRUE(log.empty());
    world.SetTimeScale(1.0f);
    world.Frame(0.1f);
    EXPECT_EQ(log, (Log{"fired"}));
}

// Uses no fixture, since the fixture's world would still be current when the checks for a missing
// world run.
TEST(Sequence, CreatingWithoutAWorldIsAClearError) {
    World* outer = nullptr;
    {
        World first;
        {
            World second;
            EXPECT_EQ(World::Current(), &second);
        }
        // The newest surviving world takes over.
        EXPECT_EQ(World::Current(), &first);
        outer = World::Current();
    }
    EXPECT_NE(outer, nullptr);
    EXPECT_EQ(World::Current(), nullptr);
    EXPECT_THROW(Sequence::Create(nullptr), std::logic_error);
    // Killing without a world is a harmless no-op, unlike creating, which throws.
    EXPECT_EQ(Sequence::KillTweensOf(nullptr), 0);
}

}  // namespace
}  // namespace vistaloom
