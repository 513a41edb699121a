// The live sequences of one world, advanced once per frame after the timed sequences. Sequences
// added while advancing start with the next advance.
#pragma once

#include <memory>
#include <vector>

namespace vistaloom {

class Sequence;

class TweenRunner {
public:
    // Takes a sequence in; it plays from the next Advance.
    void Add(std::shared_ptr<Sequence> sequence);
    // Advances every live sequence by `seconds` of game time, in the order added.
    void Advance(float seconds);
    // Kills the live sequences of `target` without completing them; returns how many.
    int KillTweensOf(const void* target);
    // Kills, without completing, every live sequence that targets or writes to one of `subjects`.
    int KillTouching(const std::vector<const void*>& subjects);
    // Kills every sequence without completing it.
    void KillAll();
    // Live sequences.
    std::size_t Count() const;

private:
    void Compact();

    std::vector<std::shared_ptr<Sequence>> sequences;
    int advancing = 0;
};

}  // namespace vistaloom
