#pragma once

#include "engine/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

// The scheduler's plumbing: what a suspended routine waits for and how it is resumed. Game code only
// uses Routine, wait, nextFrame and waitUntil.
namespace detail {
struct RoutineTask;
}

// A timed sequence written as a coroutine. It belongs to the component that starts it and runs at
// once up to its first wait. `co_await` another Routine to run it nested.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        coro::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it inside the awaiting one, sharing its owner and its stop.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

namespace detail {

// What a suspended routine waits for.
struct Wake {
    enum class Kind { Seconds, NextFrame, Until };
    Kind kind = Kind::NextFrame;
    double resumeAt = 0.0;
    std::function<bool()> until;
};

// Scheduler-side state of one started routine (the top of a chain of nested routines).
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    uint64_t id = 0;
    const void* owner = nullptr; // the component that runs it
    const void* ownerObject = nullptr;
    Routine root;
    coro::coroutine_handle<> leaf; // the innermost routine, the one that waits
    // Set when a routine hands over without waiting (to a child it awaits, or back to the parent of
    // a child that finished): the scheduler resumes it next, in a loop, so a long chain of
    // hand-overs never deepens the stack (browsers' wasm may lack tail calls).
    coro::coroutine_handle<> next;
    Wake wake;
    uint64_t suspendedFrame = 0;
    bool done = false;
    bool stopped = false;
};

// Awaitables. They are only usable inside a Routine.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

} // namespace detail

inline detail::WaitSeconds wait(double seconds) {
    return {seconds};
}
inline detail::WaitNextFrame nextFrame() {
    return {};
}
inline detail::WaitUntil waitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

// Handle of a started routine or delayed call; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

} // namespace engine
