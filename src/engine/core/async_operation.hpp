// Something that finishes later (a web request, a load); timed sequences can wait on it.
#pragma once

namespace vistaloom {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    // True once the result is in and its completion has been delivered on the main thread.
    virtual bool IsDone() const = 0;
};

}  // namespace vistaloom
