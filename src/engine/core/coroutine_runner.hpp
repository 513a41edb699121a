// Runs the timed sequences of one component: starts them, resumes the ones whose wait is over
// once per frame, and stops them. Stopping a sequence from inside itself is safe: its frame is
// destroyed once it next suspends.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/coroutine.hpp"
#include "engine/time/game_clock.hpp"

namespace vistaloom {

// Identifies one started sequence; 0 means none.
using CoroutineId = std::uint64_t;

class CoroutineRunner {
public:
    CoroutineRunner() = default;
    CoroutineRunner(const CoroutineRunner&) = delete;
    CoroutineRunner& operator=(const CoroutineRunner&) = delete;
    ~CoroutineRunner();

    // Runs the coroutine up to its first wait; returns its id (0 if it already ran to its end).
    // An exception thrown before the first wait passes to the caller.
    CoroutineId Start(Coroutine coroutine, const GameClock& clock);
    // Resumes every sequence whose wait is over, in start order. Rethrows the first exception a
    // sequence threw (that sequence is removed; the others keep running).
    void Tick(const GameClock& clock);
    // Stops one sequence; false if it is not running.
    bool Stop(CoroutineId id);
    // Stops every sequence.
    void StopAll();
    // True while the sequence has not ended or been stopped.
    bool IsRunning(CoroutineId id) const;
    // Number of running sequences.
    std::size_t Count() const;

private:
    struct Entry {
        CoroutineId id = 0;
        Coroutine coroutine;
        bool stopped = false;
        bool executing = false;
    };

    // Resumes the innermost frame of an entry, then arms the new wait. Returns false when the
    // entry has ended (or was stopped while it ran).
    bool Resume(Entry& entry, const GameClock& clock);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries;
    CoroutineId nextId = 1;
    int executingCount = 0;
};

}  // namespace vistaloom
