/*
 * Shares ownership of the sequences and walks them by index, because callbacks may add or kill
 * sequences during a pass. The advancing counter tracks nested passes, such as a KillTweensOf
 * called from a tween callback inside Advance. Dead sequences stay in the list until the outermost
 * pass ends, when Compact drops them.
 */
#include "engine/tween/tween_runner.hpp"

#include <algorithm>

#include "engine/tween/sequence.hpp"

namespace vistaloom {

void TweenRunner::Add(std::shared_ptr<Sequence> sequence) {
    if (sequence) {
        sequences.push_back(std::move(sequence));
    }
}

void TweenRunner::Advance(float seconds) {
    ++advancing;
    // Sequences added from callbacks during this pass start with the next one.
    const std::size_t count = sequences.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, since a callback that adds a sequence may reallocate the vector.
        const std::shared_ptr<Sequence> sequence = sequences[i];
        sequence->Advance(seconds);
    }
    --advancing;
    Compact();
}

int TweenRunner::KillTweensOf(const void* target) {
    int killed = 0;
    ++advancing;
    // The size is read anew each time, unlike in Advance, so sequences that an OnKill handler adds
    // for this target are killed too.
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        const std::shared_ptr<Sequence> sequence = sequences[i];
        if (sequence->IsActive() && sequence->Target() == target) {
            sequence->Kill(false);
            ++killed;
        }
    }
    --advancing;
    Compact();
    return killed;
}

int TweenRunner::KillTouching(const std::vector<const void*>& subjects) {
    int killed = 0;
    ++advancing;
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        const std::shared_ptr<Sequence> sequence = sequences[i];
        if (!sequence->IsActive()) {
            continue;
        }
        // One match is enough, so a sequence touching several subjects is killed and counted once.
        const bool touches = std::any_of(subjects.begin(), subjects.end(),
                                         [&](const void* s) { return sequence->Touches(s); });
        if (touches) {
            sequence->Kill(false);
            ++killed;
        }
    }
    --advancing;
    Compact();
    return killed;
}

void TweenRunner::KillAll() {
    ++advancing;
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        const std::shared_ptr<Sequence> sequence = sequences[i];
        // Needs no check for life, as Kill returns at once on a dead sequence.
        sequence->Kill(false);
    }
    --advancing;
    Compact();
}

std::size_t TweenRunner::Count() const {
    // Dead sequences may still be listed during a pass, so the list's size would count too many.
    return static_cast<std::size_t>(std::count_if(sequences.begin(), sequences.end(),
                                                  [](const auto& s) { return s->IsActive(); }));
}

void TweenRunner::Compact() {
    // Only between passes: a pass holds indices into the list.
    if (advancing > 0) {
        return;
    }
    sequences.erase(std::remove_if(sequences.begin(), sequences.end(),
                                   [](const auto& s) { return !s->IsActive(); }),
                    sequences.end());
}
}  // namespace vistaloom
