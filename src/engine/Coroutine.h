#pragma once

// The one place that names the coroutine library, so the browser build (clang 14, libc++) can use
// <experimental/coroutine> while everything else uses the standard header.
#if __has_include(<coroutine>) && !defined(DOWNBEAT_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::coro
#endif
