// A member that a copy does not take over: copying one gives a default-constructed T. A component
// keeps its runtime state in one (see component.hpp), so the copy World::Instantiate makes takes
// every authored setting and none of what the original has been doing.
#pragma once

namespace vistaloom {

template <class T>
class ResetOnCopy : public T {
public:
    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy&) : T() {}
    ResetOnCopy& operator=(const ResetOnCopy&) = delete;
};

}  // namespace vistaloom
