/*
 * Plays a timeline made of two lists, tweens (items) and callbacks (cues), which the builder calls
 * fill and Advance plays. Advance adds game time to elapsed and hands the playhead to PlayTo,
 * which applies tweens first and fires cues second; at the end of a loop it goes on to StartLoop
 * or Finish. Callbacks may kill the sequence while it is playing, so the dead flag is checked
 * again between steps. Kill takes a shorter way to Finish, without moving the playhead.
 */
#include "engine/tween/sequence.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/scene/world.hpp"

namespace vistaloom {

std::shared_ptr<Sequence> Sequence::Create(const void* target) {
    World* world = World::Current();
    if (world == nullptr) {
        throw std::logic_error("Sequence::Create: there is no current world");
    }
    auto sequence = std::make_shared<Sequence>(target);
    // The runner shares ownership, so the caller may drop the returned pointer and the sequence
    // still plays.
    world->Tweens().Add(sequence);
    return sequence;
}

std::shared_ptr<Sequence> Sequence::Play(const void* target, Tween tween) {
    auto sequence = Create(target);
    sequence->Insert(0.0f, std::move(tween));
    return sequence;
}

std::shared_ptr<Sequence> Sequence::DelayedCall(float seconds, Callback fn, const void* target) {
    auto sequence = Create(target);
    sequence->InsertCallback(seconds, std::move(fn));
    return sequence;
}

int Sequence::KillTweensOf(const void* target) {
    World* world = World::Current();
    return world != nullptr ? world->Tweens().KillTweensOf(target) : 0;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    seconds = std::max(0.0f, seconds);
    // The end only ever moves later. In a 1 s timeline, a 0.5 s tween inserted at 0.2 leaves the
    // duration at 1, while one at 0.8 makes it 1.3, and Append continues from there.
    duration = std::max(duration, seconds + tween.Duration());
    items.push_back(Item{seconds, std::move(tween)});
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, Callback fn) {
    seconds = std::max(0.0f, seconds);
    duration = std::max(duration, seconds);
    // Kept in time order; callbacks at the same time fire in the order inserted.
    auto at = std::upper_bound(cues.begin(), cues.end(), seconds,
                               [](float t, const Cue& cue) { return t < cue.at; });
    cues.insert(at, Cue{seconds, std::move(fn)});
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    return Insert(duration, std::move(tween));
}

Sequence& Sequence::AppendCallback(Callback fn) {
    return InsertCallback(duration, std::move(fn));
}

Sequence& Sequence::AppendInterval(float seconds) {
    duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::OnUpdate(Callback fn) {
    onUpdate = std::move(fn);
    return *this;
}

Sequence& Sequence::OnComplete(Callback fn) {
    onComplete = std::move(fn);
    return *this;
}

Sequence& Sequence::OnKill(Callback fn) {
    onKill = std::move(fn);
    return *this;
}

Sequence& Sequence::SetLoops(int count) {
    // Any negative count means endless, and 0 is raised to 1.
    loops = count < 0 ? -1 : std::max(1, count);
    return *this;
}

bool Sequence::Touches(const void* subject) const {
    if (subject == nullptr) {
        return false;
    }
    if (target == subject) {
        return true;
    }
    return std::any_of(items.begin(), items.end(),
                       [subject](const Item& item) { return item.tween.subject == subject; });
}

bool Sequence::PlayTo(float playhead) {
    // Index loops: a callback may insert more.
    for (std::size_t i = 0; i < items.size() && !dead; ++i) {
        Item& item = items[i];
        // A finished tween is not applied again in this loop, so it does not overwrite a later
        // tween of the same value.
        if (item.finishedThisLoop || playhead < item.at) {
            continue;
        }
        if (!item.started) {
            // Stays set across loops: the start values are read once, and each later loop reuses
            // them.
            item.started = true;
            if (item.tween.start) {
                item.tween.start();
            }
        }
        const float length = item.tween.duration;
        // A tween of no length goes straight to its end, which also avoids dividing by zero.
        // Otherwise a 0.5 s tween placed at 1.0 has t = 0.5 when the playhead is at 1.25.
        const float t = length > 0.0f ? std::min(1.0f, (playhead - item.at) / length) : 1.0f;
        if (t >= 1.0f) {
            item.finishedThisLoop = true;
        }
        if (item.tween.apply) {
            item.tween.apply(Evaluate(item.tween.ease, t));
        }
    }
    for (std::size_t i = 0; i < cues.size() && !dead; ++i) {
        if (cues[i].firedThisLoop || playhead < cues[i].at) {
            continue;
        }
        // Marked before the call, and the function copied out, because the callback may insert
        // cues and so move the vector's elements. The mark moves along with its cue.
        cues[i].firedThisLoop = true;
        Callback fn = cues[i].fn;
        if (fn) {
            fn();
        }
    }
    return !dead;
}

void Sequence::StartLoop() {
    elapsed = 0.0;
    // Restart: every tween that ran goes back to its start values, latest first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // The reverse order matters when tweens chain on one value: after moves 0 to 1 and 1 to 2,
        // the first tween must write last to leave 0.
        it->finishedThisLoop = false;
        if (it->started && it->tween.apply) {
            it->tween.apply(0.0f);
        }
    }
    for (Cue& cue : cues) {
        cue.firedThisLoop = false;
    }
}

void Sequence::Advance(float seconds) {
    if (dead) {
        return;
    }
    // Keeps this alive even if the last owner lets go from inside a callback.
    const std::shared_ptr<Sequence> self = weak_from_this().lock();
    elapsed += std::max(0.0f, seconds);
    // One long step can cover several loops. With a duration of 1, endless loops and elapsed at
    // 2.5, the full loop is played twice and the third is played to 0.5.
    while (!dead) {
        if (elapsed < duration) {
            PlayTo(static_cast<float>(elapsed));
            break;
        }
        const double overflow = elapsed - duration;
        // Plays up to the end before carrying the overflow over, so cues placed at the very end
        // still fire in this loop.
        if (!PlayTo(duration)) {
            return;
        }
        ++completedLoops;
        if (loops != -1 && completedLoops >= loops) {
            if (onUpdate) {
                // Called through a copy, since a handler that kills the sequence makes Finish
                // clear onUpdate while the function is still running.
                Callback fn = onUpdate;
                fn();
            }
            if (!dead) {
                Finish(true);
            }
            return;
        }
        StartLoop();
        if (duration <= 0.0f) {
            // An empty timeline loops once per advance rather than forever.
            break;
        }
        // StartLoop has set elapsed to 0, so the remainder is put back only after it.
        elapsed = overflow;
    }
    if (!dead && onUpdate) {
        Callback fn = onUpdate;
        fn();
    }
}

void Sequence::Kill(bool complete) {
    if (dead) {
        return;
    }
    // Dead before the end values are written: a write that kills this sequence again (a listener
    // of the written value) finds nothing left to do.
    dead = true;
    if (complete) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            // A tween the playhead never reached must still read its start value, because applying
            // 1 mixes from that value.
            if (!item.started) {
                item.started = true;
                if (item.tween.start) {
                    item.tween.start();
                }
            }
            if (item.tween.apply) {
                item.tween.apply(1.0f);
            }
        }
    }
    Finish(complete);
}

void Sequence::Finish(bool complete) {
    // Set before the handlers run, so a Kill from inside OnComplete returns at once and OnKill is
    // still called just once.
    dead = true;
    completed = complete;
    // Taken out first: the handlers may drop the last reference to this sequence's owner.
    Callback completeFn = std::move(onComplete);
    Callback killFn = std::move(onKill);
    onUpdate = nullptr;
    if (complete && completeFn) {
        completeFn();
    }
    if (killFn) {
        killFn();
    }
}

}  // namespace vistaloom
