// A timeline of tweens and callbacks bound to a target (any pointer, used only as an id for
// KillTweensOf). Create one with Sequence::Create and fill it at once: it plays with game time
// from the world's next tween phase on (the same frame's, when created in Update). Callbacks at
// time t fire once per loop when the playhead reaches t. Completion calls OnComplete, then OnKill;
// killing without completing calls only OnKill. Killing (any sequence, its own included) from
// inside a callback is safe: a killed sequence does nothing more. A sequence dies without
// completing when an object it writes to (its tweens' subjects, or its target) is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.hpp"

namespace vistaloom {

class Sequence : public std::enable_shared_from_this<Sequence> {
public:
    using Callback = std::function<void()>;

    // A new empty sequence bound to `target`, registered with the current world's tweens.
    // Throws std::logic_error with no current world.
    static std::shared_ptr<Sequence> Create(const void* target);
    // A sequence holding just `tween` at time 0.
    static std::shared_ptr<Sequence> Play(const void* target, Tween tween);
    // Calls fn after `seconds` of game time (a sequence with one callback).
    static std::shared_ptr<Sequence> DelayedCall(float seconds, Callback fn,
                                                 const void* target = nullptr);
    // Kills every live sequence of `target` without completing it; returns how many.
    static int KillTweensOf(const void* target);

    // Places a tween starting at `seconds` from the sequence start.
    Sequence& Insert(float seconds, Tween tween);
    // Places a callback at `seconds` from the sequence start.
    Sequence& InsertCallback(float seconds, Callback fn);
    // Places a tween at the current end.
    Sequence& Append(Tween tween);
    // Places a callback at the current end.
    Sequence& AppendCallback(Callback fn);
    // Extends the end by `seconds`.
    Sequence& AppendInterval(float seconds);
    // Called after every advance, once the tweens are applied.
    Sequence& OnUpdate(Callback fn);
    // Called once when the last loop ends.
    Sequence& OnComplete(Callback fn);
    // Called once when the sequence dies, completed or killed.
    Sequence& OnKill(Callback fn);
    // Number of plays: 1 by default, -1 for endless. Each loop restarts from the start values.
    Sequence& SetLoops(int loops);

    // Stops the sequence. With complete, tweens first jump to their end values and OnComplete
    // runs (callbacks not yet reached do not). Calling it on a dead sequence does nothing.
    void Kill(bool complete = false);
    // Moves the playhead by `seconds`; the world's tweens call this once per frame.
    void Advance(float seconds);

    // Alive: neither completed nor killed.
    bool IsActive() const { return !dead; }
    // Ran all its loops to the end (also after Kill(true)).
    bool IsComplete() const { return completed; }
    // The id it was created with.
    const void* Target() const { return target; }
    // Length of one loop, seconds.
    float Duration() const { return duration; }
    // Number of loops finished.
    int CompletedLoops() const { return completedLoops; }
    // True when `subject` is the target or written to by one of the tweens.
    bool Touches(const void* subject) const;

    // Use Create: a sequence made directly is not advanced by any world.
    explicit Sequence(const void* boundTarget) : target(boundTarget) {}

private:
    struct Item {
        float at = 0.0f;
        Tween tween;
        bool started = false;
        bool finishedThisLoop = false;
    };
    struct Cue {
        float at = 0.0f;
        Callback fn;
        bool firedThisLoop = false;
    };

    // Applies the tweens and callbacks for the playhead within the current loop; false if the
    // sequence died on the way.
    bool PlayTo(float playhead);
    void StartLoop();
    // Marks the sequence dead, then calls OnComplete (if complete) and OnKill.
    void Finish(bool complete);

    const void* target;
    std::vector<Item> items;
    std::vector<Cue> cues;
    Callback onUpdate;
    Callback onComplete;
    Callback onKill;
    float duration = 0.0f;
    double elapsed = 0.0;  // within the current loop
    int loops = 1;
    int completedLoops = 0;
    bool dead = false;
    bool completed = false;
};

}  // namespace vistaloom
