#pragma once

#include "engine/Routine.h"

#include <memory>
#include <vector>

namespace engine {

// Runs every started routine and delayed call. Owners are opaque keys (a component and its object),
// so a whole object's routines can be stopped when it becomes inactive.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler() { clear(); }

    // Ends every routine at once (the game is shutting down).
    void clear();

    RoutineHandle start(const void* owner, const void* ownerObject, Routine routine);
    RoutineHandle invoke(const void* owner, const void* ownerObject, std::function<void()> call,
                         double seconds);
    void stop(RoutineHandle handle);
    void stopOwnedBy(const void* owner);
    void stopOwnedByObject(const void* object);
    bool isRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    void setClock(double now, uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    double now() const { return now_; }
    uint64_t frame() const { return frame_; }

    // Resumes every routine whose wait is over. A routine never resumes in the frame it suspended.
    void runDue();

private:
    void resume(detail::RoutineTask& task);
    void end(detail::RoutineTask& task);
    detail::RoutineTask* findTask(uint64_t id) const;
    void compact();

    std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
    detail::RoutineTask* running_ = nullptr;
    uint64_t nextId_ = 1;
    double now_ = 0.0;
    uint64_t frame_ = 0;
    bool stepping_ = false;
};

} // namespace engine
