/*
 * Keeps each started sequence as an entry and drives it in turns. Resume clears the innermost
 * frame's wait, runs that frame, climbs to the awaiting frames as inner ones end, and arms the
 * wait it stops at. Start makes the first such turn, and Tick makes one for each entry whose wait
 * is over. Stopping only marks an entry; Sweep erases the marked ones, and only while no sequence
 * executes, so that a running frame is not destroyed under itself.
 */
#include "engine/core/coroutine_runner.hpp"

#include <algorithm>
#include <utility>

namespace vistaloom {
namespace {

// The frame that actually waits: the innermost awaited coroutine.
Coroutine::Handle Leaf(Coroutine::Handle handle) {
    while (handle && handle.promise().child) {
        handle = handle.promise().child;
    }
    return handle;
}

bool WaitIsOver(const WaitCondition& wait, const GameClock& clock) {
    // The frame a wait was armed in does not count: armed in frame 10, it can end in frame 11 at
    // the earliest, even with zero seconds.
    if (clock.frameCount <= wait.frame) {
        return false;
    }
    switch (wait.kind) {
        case EWaitKind::None:
        case EWaitKind::NextFrame:
            return true;
        case EWaitKind::Seconds:
        case EWaitKind::SecondsRealtime: {
            const double now = wait.kind == EWaitKind::Seconds ? clock.frameTime : clock.realtime;
            // Frame times summed in floating point land a hair short of round deadlines.
            return now >= wait.deadline - 1e-6;
        }
        case EWaitKind::AsyncDone:
            return !wait.operation || wait.operation->IsDone();
        case EWaitKind::Predicate:
            return !wait.predicate || wait.predicate();
    }
    return true;
}

void Arm(WaitCondition& wait, const GameClock& clock) {
    if (wait.armed) {
        return;
    }
    wait.armed = true;
    wait.frame = clock.frameCount;
    if (wait.kind == EWaitKind::Seconds) {
        // Counted from the clock at suspension: 0.5 seconds armed at frameTime 2.0 give a deadline
        // of 2.5.
        wait.deadline = clock.frameTime + wait.seconds;
    } else if (wait.kind == EWaitKind::SecondsRealtime) {
        wait.deadline = clock.realtime + wait.seconds;
    }
}

}  // namespace

CoroutineRunner::~CoroutineRunner() = default;

bool CoroutineRunner::Resume(Entry& entry, const GameClock& clock) {
    Coroutine::Handle leaf = Leaf(entry.coroutine.GetHandle());
    // Awaiters set only the fields they use, so the old wait must go first; a leftover `armed`
    // would make Arm keep the old frame and deadline.
    leaf.promise().wait = WaitCondition{};
    entry.executing = true;
    ++executingCount;
    leaf.resume();
    // An inner frame that ran to its end hands control back up to the frame awaiting it.
    while (leaf.done() && leaf.promise().continuation) {
        leaf = Coroutine::Handle::from_address(leaf.promise().continuation.address());
        // This runs the outer frame's await_resume, which clears its child link, so Leaf no longer
        // descends into the ended inner frame.
        leaf.resume();
    }
    --executingCount;
    entry.executing = false;
    if (entry.coroutine.Done() || entry.stopped) {
        return false;
    }
    Arm(Leaf(entry.coroutine.GetHandle()).promise().wait, clock);
    return true;
}

CoroutineId CoroutineRunner::Start(Coroutine coroutine, const GameClock& clock) {
    if (coroutine.Done()) {
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->coroutine = std::move(coroutine);
    // Entries are held by pointer, so this reference survives the vector growing when the sequence
    // starts others.
    Entry& started = *entry;
    entries.push_back(std::move(entry));
    const bool running = Resume(started, clock);
    const CoroutineId id = started.id;
    // Copied out before Sweep, which may destroy the frame holding it.
    std::exception_ptr failure = started.coroutine.GetHandle().promise().exception;
    if (!running) {
        started.stopped = true;
        Sweep();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return running ? id : 0;
}

void CoroutineRunner::Tick(const GameClock& clock) {
    std::exception_ptr failure;
    // Index loop: sequences started while ticking are appended and wait for the next frame.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = *entries[i];
        // An entry is still executing here when Tick is called from inside its own sequence;
        // resuming a running frame is undefined.
        if (entry.stopped || entry.executing) {
            continue;
        }
        const WaitCondition& wait = Leaf(entry.coroutine.GetHandle()).promise().wait;
        if (!WaitIsOver(wait, clock)) {
            continue;
        }
        if (!Resume(entry, clock)) {
            if (!failure) {
                failure = entry.coroutine.GetHandle().promise().exception;
            }
            entry.stopped = true;
        }
    }
    // Comes before the rethrow, so a failed sequence is removed even though Tick exits by
    // exception.
    Sweep();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

bool CoroutineRunner::Stop(CoroutineId id) {
    for (auto& entry : entries) {
        if (entry->id == id && !entry->stopped) {
            entry->stopped = true;
            Sweep();
            return true;
        }
    }
    return false;
}

void CoroutineRunner::StopAll() {
    for (auto& entry : entries) {
        entry->stopped = true;
    }
    Sweep();
}

bool CoroutineRunner::IsRunning(CoroutineId id) const {
    // Stopped entries can stay in the list until a later Sweep, so the mark has to be checked too.
    return std::any_of(entries.begin(), entries.end(),
                       [id](const auto& entry) { return entry->id == id && !entry->stopped; });
}

std::size_t CoroutineRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [](const auto& entry) { return !entry->stopped; }));
}

void CoroutineRunner::Sweep() {
    // While any sequence of this runner executes, its frame (and the vector) must stay put.
    if (executingCount > 0) {
        return;
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const auto& entry) { return entry->stopped; }),
                  entries.end());
}

}  // namespace vistaloom
