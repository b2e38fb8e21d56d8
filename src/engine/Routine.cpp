/*
 * Hands control between coroutines and their scheduler by writing to the shared RoutineTask, never
 * by resuming a handle here. Awaiting or finishing a nested routine sets next; a wait stores the
 * leaf, its wake condition and the current frame.
 */
#include "engine/Routine.h"

#include "engine/RoutineScheduler.h"

namespace engine {

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (!promise.task)
        return;
    // Without a parent this was the root routine, so the whole task is done.
    if (promise.parent)
        promise.task->next = promise.parent;
    else
        promise.task->done = true;
}

void Routine::await_suspend(Handle parent) noexcept {
    detail::RoutineTask* task = parent.promise().task;
    // The child gets the task before it first runs, so its own waits reach the same scheduler.
    handle_.promise().task = task;
    handle_.promise().parent = parent;
    if (task)
        task->next = handle_;
}

namespace detail {

namespace {
void suspendOn(Routine::Handle h, Wake wake) {
    RoutineTask* task = h.promise().task;
    if (!task)
        return;
    task->leaf = h;
    task->wake = std::move(wake);
    task->suspendedFrame = task->scheduler->frame();
}
} // namespace

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    // Counted from the moment of suspension: wait(0.5) at 12.0 resumes at 12.5.
    const double now = task ? task->scheduler->now() : 0.0;
    suspendOn(h, Wake{Wake::Kind::Seconds, now + seconds, {}});
}

void WaitNextFrame::await_suspend(Routine::Handle h) noexcept {
    suspendOn(h, Wake{Wake::Kind::NextFrame, 0.0, {}});
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    // Reached only after await_ready found the predicate false.
    suspendOn(h, Wake{Wake::Kind::Until, 0.0, std::move(predicate)});
}

} // namespace detail

} // namespace engine
