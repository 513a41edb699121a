/*
 * Tests coroutines that a component starts and the world resumes frame by frame. Each sequence
 * writes what it reached and the frame number to a shared log, so one comparison checks both order
 * and timing. StartCoroutine runs a sequence at once up to its first wait; later parts run inside
 * world.Frame. The lambdas are kept in named locals because a coroutine reaches its captures
 * through the lambda object, which must outlive the sequence.
 */
#include "engine/core/coroutine.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace vistaloom {
namespace {

using Log = std::vector<std::string>;

// Adds nothing of its own; it is only a component to start sequences on.
struct Host : Component {};

// Counts live instances, to show that stopped sequences free their frames.
struct Guard {
    static inline int alive = 0;
    Guard() { ++alive; }
    // A copy would be destroyed without having been counted, which would push the count too low.
    Guard(const Guard&) = delete;
    ~Guard() { --alive; }
};

struct Operation : AsyncOperation {
    bool done = false;
    bool IsDone() const override { return done; }
};

class CoroutineTest : public testing::Test {
protected:
    Log log;
    World world;
    GameObject& object = world.CreateGameObject("host");
    Host& host = object.AddComponent<Host>();

    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::FrameCount()));
    }
};

TEST_F(CoroutineTest, WaitsResumeInLaterFramesOnly) {
    // Shared, so the test can finish the operation while the sequence waits on it.
    auto op = std::make_shared<Operation>();
    auto sequence = [&]() -> Coroutine {
        Mark("start");
        co_await WaitForNextFrame{};
        Mark("next");
        // Begun in frame 2, so 0.3 s ends after frames 3, 4 and 5.
        co_await WaitForSeconds{0.3f};  // game time, 0.1 s frames
        Mark("seconds");
        co_await WaitUntilDone{op};
        Mark("done");
        co_await WaitUntilDone{op};  // already done: no suspension
        co_await WaitUntil{[&] { return Time::FrameCount() >= 9; }};
        Mark("until");
    };
    world.Frame(0.1f);
    const CoroutineId id = host.StartCoroutine(sequence());
    EXPECT_TRUE(host.Coroutines().IsRunning(id));
    // Frames 2 to 7. The sequence reaches the operation in frame 5 and is still held there in 6
    // and 7, until done is set for frame 8.
    for (int i = 0; i < 6; ++i) {
        world.Frame(0.1f);
    }
    op->done = true;
    for (int i = 0; i < 4; ++i) {
        world.Frame(0.1f);
    }
    EXPECT_EQ(log, (Log{"start@1", "next@2", "seconds@5", "done@8", "until@9"}));
    EXPECT_FALSE(host.Coroutines().IsRunning(id));
    EXPECT_EQ(host.Coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, GameAndRealTimeWaitsDifferUnderTimeScale) {
    world.SetTimeScale(0.5f);
    auto waitGame = [&]() -> Coroutine {
        co_await WaitForSeconds{1.0f};
        Mark("game");
    };
    auto waitReal = [&]() -> Coroutine {
        co_await WaitForSecondsRealtime{1.0f};
        Mark("real");
    };
    host.StartCoroutine(waitGame());
    host.StartCoroutine(waitReal());
    // At half speed a 0.1 s frame adds 0.05 s of game time, so one second takes 20 frames, against
    // 10 in real time.
    for (int i = 0; i < 20; ++i) {
        world.Frame(0.1f);
    }
    EXPECT_EQ(log, (Log{"real@10", "game@20"}));
}

TEST_F(CoroutineTest, AwaitingACoroutineRunsItInPlaceAndPassesItsException) {
    auto inner = [&](int n) -> Coroutine {
        Mark("inner" + std::to_string(n));
        co_await WaitForNextFrame{};
        if (n == 2) {
            throw std::runtime_error("inner failed");
        }
        Mark("inner-end" + std::to_string(n));
    };
    auto outer = [&]() -> Coroutine {
        co_await inner(1);
        Mark("between");
        try {
            co_await inner(2);
        } catch (const std::runtime_error& e) {
            Mark(e.what());
        }
        // Moves the last throw into frame 3. Without this wait it would leave the second
        // world.Frame call, outside EXPECT_THROW.
        co_await WaitForNextFrame{};
        throw std::logic_error("outer failed");
    };
    host.StartCoroutine(outer());
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_THROW(world.Frame(0.1f), std::logic_error);
    // When inner(1) ends in frame 1, the outer sequence goes on in that same frame and runs
    // inner(2) up to its wait.
    EXPECT_EQ(log, (Log{"inner1@0", "inner-end1@1", "between@1", "inner2@1", "inner failed@2"}));
    EXPECT_EQ(host.Coroutines().Count(), 0u);
    world.Frame(0.1f);  // the failed sequence is gone; the world goes on
}

TEST_F(CoroutineTest, DeactivationAndDestructionStopSequencesAndFreeTheirFrames) {
    auto forever = [&]() -> Coroutine {
        Guard guard;
        while (true) {
            co_await WaitForNextFrame{};
            Mark("tick");
        }
    };
    auto nested = [&]() -> Coroutine {
        Guard guard;
        // Never returns, so the outer frame stays alive with the inner one inside it.
        co_await forever();
    };
    host.StartCoroutine(forever());
    host.StartCoroutine(nested());
    // One guard in the first sequence, two in the nested one.
    EXPECT_EQ(Guard::alive, 3);
    world.Frame(0.1f);
    host.SetEnabled(false);  // the component's own switch does not stop them
    world.Frame(0.1f);
    // Two sequences tick in each of two frames, the second of them with the component disabled.
    EXPECT_EQ(log.size(), 4u);
    object.SetActive(false);
    // The frames are freed within SetActive, before the world runs again.
    EXPECT_EQ(Guard::alive, 0);
    world.Frame(0.1f);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(host.StartCoroutine(forever()), 0u);  // refused while inactive
    // The refused sequence's frame has been freed too.
    EXPECT_EQ(Guard::alive, 0);

    object.SetActive(true);
    host.StartCoroutine(forever());
    world.Destroy(&object);
    // The count is read after a further frame, by which time the destroyed object's sequences must
    // be gone.
    world.Frame(0.1f);
    EXPECT_EQ(Guard::alive, 0);
}

TEST_F(CoroutineTest, ASequenceMayStopAllSequencesFromInsideItself) {
    auto stopper = [&]() -> Coroutine {
        Guard guard;
        co_await WaitForNextFrame{};
        // The caller is still executing, so its frame can't be freed here; it is dropped when it
        // reaches its next wait.
        host.StopAllCoroutines();
        Mark("after stop");  // runs on until the next wait
        co_await WaitForNextFrame{};
        Mark("never");
    };
    auto other = [&]() -> Coroutine {
        co_await WaitForNextFrame{};
        co_await WaitForNextFrame{};
        Mark("never either");
    };
    host.StartCoroutine(stopper());
    host.StartCoroutine(other());
    world.Frame(0.1f);
    // Without the stop, both sequences would write their last entry in this second frame.
    world.Frame(0.1f);
    EXPECT_EQ(log, (Log{"after stop@1"}));
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_EQ(host.Coroutines().Count(), 0u);
}

}  // namespace
}  // namespace vistaloom
