#include "engine/core/coroutine.hpp"

namespace vistaloom {

coro::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // An inner coroutine hands control straight back to the one awaiting it.
    coro::coroutine_handle<> next = finished.promise().continuation;
    if (next) {
        return next;
    }
    return coro::noop_coroutine();
}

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

coro::coroutine_handle<> Coroutine::await_suspend(Handle outer) noexcept {
    outer.promise().child = handle;
    handle.promise().continuation = outer;
    return handle;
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
