// Timed sequences as C++20 coroutines. A function returning Coroutine may co_await
// WaitForNextFrame, WaitForSeconds (game time), WaitForSecondsRealtime, WaitUntilDone (an
// AsyncOperation), WaitUntil (a predicate) or another Coroutine (which runs to its end in place).
// Start one with Component::StartCoroutine; it runs at once up to its first wait and then resumes
// in the frame's timed-sequence phase, never in the frame it suspended in. Destroying the
// Coroutine object destroys its frame (and any inner coroutine it waits on).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/async_operation.hpp"
#include "engine/core/coroutine_compat.hpp"

namespace vistaloom {

enum class EWaitKind { None, NextFrame, Seconds, SecondsRealtime, AsyncDone, Predicate };

// What a suspended coroutine waits for. `armed` is set by the runner, which then records the
// frame and the deadline from the clock.
struct WaitCondition {
    EWaitKind kind = EWaitKind::None;
    double seconds = 0.0;
    std::shared_ptr<AsyncOperation> operation;
    std::function<bool()> predicate;
    bool armed = false;
    long frame = 0;
    double deadline = 0.0;
};

class Coroutine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        // A finished frame stays suspended: whoever resumed it hands control back to the frame
        // awaiting it. No awaiter returns a handle to resume, as that needs tail calls, which
        // some browsers' WebAssembly lacks.
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitCondition wait;
        Handle child;                           // inner coroutine being awaited
        coro::coroutine_handle<> continuation;  // outer coroutine to resume when this ends
        std::exception_ptr exception;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // True when there is no frame or it has run to its end.
    bool Done() const { return !handle || handle.done(); }
    // The coroutine frame (null when empty).
    Handle GetHandle() const { return handle; }

    // Awaiting a Coroutine runs it in place until it ends; its exception passes on to the awaiter.
    // The awaiter suspends only when the inner one stopped at a wait before its end.
    bool await_ready() const noexcept { return Done(); }
    bool await_suspend(Handle outer) noexcept;
    void await_resume();

private:
    explicit Coroutine(Handle h) : handle(h) {}
    Handle handle;
};

// Each wait below is its own awaiter: it stores its condition in the awaiting frame, which the
// runner checks once per frame. They have constructors rather than being aggregates because GCC 12
// destroys the members of an aggregate temporary twice across a co_await.

// Resumes in the next frame's timed-sequence phase.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle waiting) const noexcept {
        waiting.promise().wait.kind = EWaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time have passed (at the earliest in the next frame).
struct WaitForSeconds {
    explicit WaitForSeconds(float gameSeconds) : seconds(gameSeconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle waiting) const noexcept {
        waiting.promise().wait.kind = EWaitKind::Seconds;
        waiting.promise().wait.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of real (unscaled) time have passed (at the earliest in the next frame).
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float realSeconds) : seconds(realSeconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle waiting) const noexcept {
        waiting.promise().wait.kind = EWaitKind::SecondsRealtime;
        waiting.promise().wait.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Resumes once the operation reports done; an operation already done (or null) does not suspend.
struct WaitUntilDone {
    explicit WaitUntilDone(std::shared_ptr<AsyncOperation> pending)
        : operation(std::move(pending)) {}
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->IsDone(); }
    void await_suspend(Coroutine::Handle waiting) const noexcept {
        waiting.promise().wait.kind = EWaitKind::AsyncDone;
        waiting.promise().wait.operation = operation;
    }
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the predicate returns true (checked once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle waiting) const {
        waiting.promise().wait.kind = EWaitKind::Predicate;
        waiting.promise().wait.predicate = predicate;
    }
    void await_resume() const noexcept {}
};

}  // namespace vistaloom
