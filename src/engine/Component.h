#pragma once

#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class GameObject;
struct Press;

// A piece of behaviour on a scene object. The engine calls the hooks at fixed moments of the frame
// (see Engine::step for the order).
class Component {
public:
    using Operation = std::function<void(const std::string&)>;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;

    template <class T> T* getComponent() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Timed sequences and delayed calls run on this component: they end when its object becomes
    // inactive or is removed, or when stopped.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    RoutineHandle invoke(std::function<void()> call, double seconds);
    void cancelInvoke(RoutineHandle handle) { stopRoutine(handle); }
    bool isRunning(RoutineHandle handle) const;

    // Operations that animation events (and other data-driven callers) reach by name.
    void registerOperation(std::string name, Operation operation);
    const Operation* findOperation(std::string_view name) const;

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    // A component that does not override these is left out of the frame's calls after the first.
    virtual void onUpdate() { updates_ = false; }
    virtual void onLateUpdate() { lateUpdates_ = false; }
    virtual void onPress(const Press&) {}
    virtual void onDestroy() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool updates_ = true;
    bool lateUpdates_ = true;
    uint64_t sequence_ = 0; // order of making, across all objects
    std::vector<std::pair<std::string, Operation>> operations_;
};

} // namespace engine
