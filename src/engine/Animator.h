#pragma once

#include "engine/AnimatorController.h"
#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays an AnimatorController on its object. The engine advances every active animator once per
// frame, after the routines and before the late updates:
//   1. the frame's time is played in the current state: its events whose time the play head passes
//      fire (each once per pass of the clip, also across a loop's wrap), and a clip that does not
//      loop stops at its end;
//   2. at most one transition is taken (any-state transitions first, then the current state's, in the
//      file's order); it consumes its triggers, and the new state starts at time 0;
//   3. the pose of the current state at its time is written to the object and its children.
// Triggers stay set until a transition consumes them or they are reset. Without a controller (or
// with one that did not load) the animator is idle. Each time its object becomes active again, it
// starts over from the entry state with the parameters' defaults.
class Animator : public Component {
public:
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // The current state's name ("" while idle) and the seconds played in it.
    const std::string& currentState() const;
    float stateTime() const { return stateTime_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Engine;
    using Controller = AnimatorController;

    // Called by the engine once per frame while the animator is active.
    void advance(float dt);

    void restart();
    void enterState(size_t state);
    // Fires the current clip's events in (from, to], or [from, to] at the start of a pass. False when
    // an event's operation stopped this animator or changed its state.
    bool fireEvents(const Controller::Clip& clip, float from, float to);
    // The event is a copy: an operation may replace the controller that holds it.
    void callOperation(const Controller::Clip& clip, Controller::Event event);
    const Controller::Transition* readyTransition(bool clipEnded) const;
    bool conditionsHold(const Controller::Transition& transition) const;
    void applyPose();
    GameObject* resolveTarget(std::string_view path) const;
    std::optional<size_t> parameter(std::string_view name, Controller::ParameterType type) const;
    void reportOnce(std::string message) const;

    std::shared_ptr<const Controller> controller_;
    std::vector<bool> values_; // per parameter: a bool's value, or whether a trigger is set
    size_t state_ = 0;
    float stateTime_ = 0.0f;
    bool atPassStart_ = true; // events at the pass's very start are still due
    uint64_t generation_ = 0; // changes whenever the state is entered anew
    bool restartOnEnable_ = false;
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace engine
