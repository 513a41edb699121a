/*
 * Owns a coroutine frame and lets one coroutine await another: await_suspend links the two frames
 * and runs the inner one, await_resume unlinks them and passes on its exception.
 */
#include "engine/core/coroutine.hpp"

namespace vistaloom {

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle) {
        handle.destroy();
    }
}

bool Coroutine::await_suspend(Handle outer) noexcept {
    outer.promise().child = handle;
    handle.promise().continuation = outer;
    handle.resume();
    // False lets the outer frame go straight on when the inner one ended without stopping at a
    // wait.
    return !handle.done();
}

void Coroutine::await_resume() {
    // The frame itself is destroyed with this (temporary) object, after the co_await.
    if (handle) {
        if (auto parent = handle.promise().continuation) {
            Handle::from_address(parent.address()).promise().child = nullptr;
        }
        if (handle.promise().exception) {
            std::rethrow_exception(handle.promise().exception);
        }
    }
}

}  // namespace vistaloom
