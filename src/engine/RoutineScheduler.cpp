/*
 * Drives coroutines cooperatively from a list of tasks. A new routine runs at once up to its first
 * wait; after that runDue resumes it, once setClock has set the time and frame that waits are
 * measured against. Stopping marks a task and frees its frames, but the entry stays in the list
 * until compact, because a loop or a call higher up the stack may still be using it.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Frame times are sums of float steps; a wait of 1.5 s at 60 fps must still end on frame 90.
constexpr double kTimeEpsilon = 1e-6;

// The callable is a by-value parameter, so it lives in the coroutine frame through the wait and is
// destroyed uncalled if the routine is stopped first.
Routine delayedCall(std::function<void()> call, double seconds) {
    co_await wait(seconds);
    call();
}
} // namespace

void RoutineScheduler::clear() {
    for (auto& t : tasks_)
        t->root = Routine();
    tasks_.clear();
}

RoutineHandle RoutineScheduler::start(const void* owner, const void* ownerObject, Routine routine) {
    if (!routine.valid())
        return {};
    auto task = std::make_unique<detail::RoutineTask>();
    task->scheduler = this;
    task->id = nextId_++;
    task->owner = owner;
    task->ownerObject = ownerObject;
    task->root = std::move(routine);
    task->root.handle().promise().task = task.get();
    task->leaf = task->root.handle();
    detail::RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    // Taken before resume, since the routine may finish at once and compact would then free its
    // task.
    const RoutineHandle handle{ref.id};
    resume(ref);
    // Inside runDue or another routine the entry must stay: erasing would shift the indexes runDue
    // walks by, or free a task that a resume still refers to.
    if (!stepping_ && !running_)
        compact();
    return handle;
}

RoutineHandle RoutineScheduler::invoke(const void* owner, const void* ownerObject, std::function<void()> call,
                                       double seconds) {
    return start(owner, ownerObject, delayedCall(std::move(call), seconds));
}

void RoutineScheduler::resume(detail::RoutineTask& task) {
    detail::RoutineTask* outer = running_;
    running_ = &task;
    // Frames run one after another from this loop. The field is emptied before each resume, so the
    // loop ends as soon as a pass leaves no next frame in it.
    task.next = task.leaf;
    while (auto routine = std::exchange(task.next, {}))
        routine.resume();
    // Restored before end is called, because end does not free the task that running_ points to.
    // The outer task is set when one routine starts another.
    running_ = outer;
    if (task.done || task.stopped)
        end(task);
}

// Frees the coroutine frames, unless the routine is the one running now: it is freed when it next
// suspends, since a frame cannot be destroyed from inside itself.
void RoutineScheduler::end(detail::RoutineTask& task) {
    task.stopped = true;
    if (running_ == &task)
        return;
    task.root = Routine();
}

detail::RoutineTask* RoutineScheduler::findTask(uint64_t id) const {
    for (auto& t : tasks_)
        if (t->id == id && !t->stopped)
            return t.get();
    return nullptr;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (detail::RoutineTask* t = findTask(handle.id))
        end(*t);
}

void RoutineScheduler::stopOwnedBy(const void* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner && !t->stopped)
            end(*t);
}

void RoutineScheduler::stopOwnedByObject(const void* object) {
    for (auto& t : tasks_)
        if (t->ownerObject == object && !t->stopped)
            end(*t);
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    return findTask(handle.id) != nullptr;
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->stopped; }));
}

void RoutineScheduler::runDue() {
    stepping_ = true;
    // Routines started while stepping are appended; they already ran up to their first wait.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        // Tasks are held by pointer, so this reference survives when the resumed routine starts
        // another and the vector grows.
        detail::RoutineTask& task = *tasks_[i];
        if (task.stopped || task.suspendedFrame >= frame_)
            continue;
        bool due = false;
        switch (task.wake.kind) {
        case detail::Wake::Kind::Seconds:
            due = now_ + kTimeEpsilon >= task.wake.resumeAt;
            break;
        case detail::Wake::Kind::NextFrame:
            due = true;
            break;
        case detail::Wake::Kind::Until:
            due = task.wake.until();
            break;
        }
        if (due)
            resume(task);
    }
    stepping_ = false;
    compact();
}

void RoutineScheduler::compact() {
    std::erase_if(tasks_, [](auto& t) { return t->stopped; });
}

} // namespace engine
