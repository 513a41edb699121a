// Picks the standard coroutine header, or the experimental one where the library predates it
// (libc++ 13 of the web toolchain). Engine code names coroutine types only through these aliases.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace vistaloom::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace vistaloom::coro
#else
#include <experimental/coroutine>
namespace vistaloom::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace vistaloom::coro
#endif
