/*
 * Plays a controller's state machine on a game object. A call of advance moves the current clip
 * forward, fires the events passed on the way, takes at most one transition of its own and then
 * writes the clip's tracks to the object and its children. Parameters set from outside wait in
 * values_ until a transition's conditions read them. Events call into components, which may
 * restart this animator or switch it off in the middle of a frame; generation_ counts state
 * entries so that advance notices and stops.
 */
#include "engine/Animator.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <iomanip>
#include <sstream>

namespace engine {

namespace {
// A clip far shorter than a frame still advances, a bounded number of passes per frame.
constexpr int kMaxPassesPerFrame = 64;

const char* typeName(AnimatorController::ParameterType type) {
    return type == AnimatorController::ParameterType::Bool ? "bool" : "trigger";
}
} // namespace

// The restart is needed because values_ and state_ are tied to the old controller's lists. A null
// controller leaves no parameters and state 0, and the animator idles.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    restart();
}

// Stores one value per parameter in the controller's order, so an index from parameter() fits
// values_ directly. Triggers and bools set earlier are lost.
void Animator::restart() {
    values_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters())
            values_.push_back(p.defaultValue);
    enterState(controller_ ? controller_->entryState() : 0);
}

// generation_ goes up even when a state is entered again from itself, so a fireEvents loop under
// way can tell. atPassStart_ lets an event at time 0 of the new clip fire.
void Animator::enterState(size_t state) {
    state_ = state;
    stateTime_ = 0.0f;
    atPassStart_ = true;
    ++generation_;
}

void Animator::onEnable() {
    if (restartOnEnable_) {
        restartOnEnable_ = false;
        restart();
    }
}

// Only notes the restart, which onEnable carries out. Parameters set while the animator is
// disabled are therefore reset to their defaults.
void Animator::onDisable() {
    restartOnEnable_ = true;
}

// ---- parameters ----

std::optional<size_t> Animator::parameter(std::string_view name, Controller::ParameterType type) const {
    if (!controller_)
        return std::nullopt; // idle: a broken controller was reported when it was loaded
    const auto index = controller_->parameterIndex(name);
    if (!index) {
        reportOnce(controller_->file() + ": \"" + gameObject().name() + "\" uses the unknown parameter \"" +
                   std::string(name) + "\"");
        return std::nullopt;
    }
    // A wrong type is treated like an unknown name: the setters then do nothing and the getters
    // answer false.
    if (controller_->parameters()[*index].type != type) {
        reportOnce(controller_->file() + ": \"" + gameObject().name() + "\" uses the " +
                   typeName(controller_->parameters()[*index].type) + " \"" + std::string(name) + "\" as a " +
                   typeName(type));
        return std::nullopt;
    }
    return index;
}

void Animator::setTrigger(std::string_view name) {
    if (auto i = parameter(name, Controller::ParameterType::Trigger))
        values_[*i] = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (auto i = parameter(name, Controller::ParameterType::Trigger))
        values_[*i] = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const auto i = parameter(name, Controller::ParameterType::Trigger);
    return i && values_[*i];
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto i = parameter(name, Controller::ParameterType::Bool))
        values_[*i] = value;
}

bool Animator::getBool(std::string_view name) const {
    const auto i = parameter(name, Controller::ParameterType::Bool);
    return i && values_[*i];
}

const std::string& Animator::currentState() const {
    // Returned by reference, so the empty name has to outlive the call.
    static const std::string idle;
    return controller_ ? controller_->states()[state_].name : idle;
}

// ---- the frame ----

void Animator::advance(float dt) {
    if (!controller_)
        return;
    const Controller::Clip& clip = controller_->clipOf(state_);
    float from = stateTime_;
    float to = from + dt * controller_->states()[state_].speed;
    bool ended = false;
    if (!clip.loop) {
        // A finished clip stays at its end. Later frames come here again and set ended anew, so an
        // at-end transition can still leave once its conditions hold.
        if (to >= clip.duration) {
            to = clip.duration;
            ended = true;
        }
        // On false an event has entered a state or the animator is off. Going on would overwrite
        // the stateTime_ that enterState has just set.
        if (!fireEvents(clip, from, to))
            return;
    } else {
        // With a duration of 1, a time of 0.75 and a step of 0.5, to is 1.25: the events after
        // 0.75 up to 1 fire, then to becomes 0.25 and the new pass fires those from 0 to 0.25.
        for (int passes = 1; to >= clip.duration; ++passes) {
            if (!fireEvents(clip, from, clip.duration))
                return;
            ended = true;
            // Stop at the end of the pass when leaving, so no event of a pass never played fires.
            if (readyTransition(true) || passes == kMaxPassesPerFrame) {
                to = clip.duration;
                break;
            }
            to -= clip.duration;
            from = 0.0f;
            atPassStart_ = true;
        }
        // After the break to equals the duration and the events up to there have fired, so this is
        // skipped.
        if (to < clip.duration && !fireEvents(clip, from, to))
            return;
    }
    stateTime_ = to;

    // Only the triggers named by the transition taken are used up. Others stay set for a later
    // one, and bools are left alone.
    if (const Controller::Transition* t = readyTransition(ended)) {
        for (const auto& c : t->conditions)
            if (controller_->parameters()[c.parameter].type == Controller::ParameterType::Trigger)
                values_[c.parameter] = false;
        enterState(t->to);
    }
    // After a transition this already poses the new state at time 0; its events at time 0 wait for
    // the next advance.
    applyPose();
}

// Covers the times after from, up to and including to, so an event on a frame boundary fires once:
// with frames 0.2 to 0.4 and 0.4 to 0.6, an event at 0.4 belongs to the first. At the start of a
// pass, from is included too. The early break relies on clip.events being ordered by time.
bool Animator::fireEvents(const Controller::Clip& clip, float from, float to) {
    const bool includeFrom = atPassStart_;
    // Cleared before any event is called. An event that enters a state sets it again, and clearing
    // it afterwards would lose the new clip's event at time 0.
    atPassStart_ = false;
    const uint64_t generation = generation_;
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const Controller::Event& event = clip.events[i];
        if (event.time > to)
            break;
        if (event.time < from || (event.time == from && !includeFrom))
            continue;
        callOperation(clip, event);
        // Tested before clip is touched again, since the operation may have replaced the
        // controller that owns it.
        if (generation_ != generation || !isActiveAndEnabled())
            return false;
    }
    return true;
}

// event is a copy because an operation may set another controller and so free the clip it came
// from, while later components still need its name and argument.
void Animator::callOperation(const Controller::Clip& clip, Controller::Event event) {
    bool found = false;
    const auto& components = gameObject().components();
    // Every component that registered the name hears the event, in the object's order.
    for (size_t i = 0; i < components.size(); ++i) {
        const Operation* registered = components[i]->findOperation(event.operation);
        if (!registered)
            continue;
        found = true;
        const Operation operation = *registered; // the call may register operations anew
        operation(event.argument);
    }
    // Nothing was called, so the clip is still there to be named.
    if (!found) {
        std::ostringstream time;
        time << std::fixed << std::setprecision(2) << event.time;
        reportOnce(controller_->file() + ": clip \"" + clip.name + "\" calls \"" + event.operation +
                   "\" at " + time.str() + " s, but no component of \"" + gameObject().name() +
                   "\" registered it");
    }
}

// Any-state transitions, those without a from, are tried first, then those leaving the current
// state. Within each group the first in the controller's order wins.
const AnimatorController::Transition* Animator::readyTransition(bool clipEnded) const {
    const auto& transitions = controller_->transitions();
    for (const bool anyState : {true, false})
        for (const auto& t : transitions) {
            if (t.from.has_value() == anyState || (!anyState && *t.from != state_))
                continue;
            // Without this an any-state transition whose bool stays true would restart its own
            // target on each frame.
            if (anyState && t.to == state_ && !t.reenter)
                continue;
            if (t.atEnd && !clipEnded)
                continue;
            if (conditionsHold(t))
                return &t;
        }
    return nullptr;
}

// A trigger has to be set, whatever equals says; a bool has to match equals. An empty list of
// conditions holds, so atEnd alone can hand over to the next state.
bool Animator::conditionsHold(const Controller::Transition& transition) const {
    for (const auto& c : transition.conditions) {
        const bool isTrigger =
            controller_->parameters()[c.parameter].type == Controller::ParameterType::Trigger;
        if (values_[c.parameter] != (isTrigger || c.equals))
            return false;
    }
    return true;
}

// A track whose target is not found is reported and skipped, and the other tracks still apply.
void Animator::applyPose() {
    const Controller::Clip& clip = controller_->clipOf(state_);
    for (const auto& track : clip.tracks) {
        GameObject* target = resolveTarget(track.target);
        if (!target) {
            reportOnce(controller_->file() + ": clip \"" + clip.name + "\" animates \"" + track.target +
                       "\", which \"" + gameObject().name() + "\" does not have");
            continue;
        }
        const auto v = track.sample(stateTime_);
        switch (track.property) {
        case Controller::Property::Position:
            target->setLocalPosition({v[0], v[1]});
            break;
        case Controller::Property::Scale:
            target->setLocalScale({v[0], v[1]});
            break;
        case Controller::Property::Rotation:
            target->setLocalRotation(v[0]);
            break;
        case Controller::Property::Color:
            if (auto* widget = target->getComponent<Widget>())
                widget->color = {v[0], v[1], v[2], v[3]};
            else
                reportOnce(controller_->file() + ": clip \"" + clip.name + "\" colours \"" + target->name() +
                           "\", which has nothing drawn");
            break;
        }
    }
}

// An empty path means the animator's own object; "Body/Arm" looks for the child Body and then for
// Arm in it. A step that is not found ends the walk with null.
GameObject* Animator::resolveTarget(std::string_view path) const {
    GameObject* object = &gameObject();
    while (object && !path.empty()) {
        const size_t slash = path.find('/');
        object = object->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return object;
}

void Animator::reportOnce(std::string message) const {
    // insert tells whether the text is new, so a fault met on each frame is logged once by this
    // animator.
    if (reported_.insert(message).second)
        engine().log().error(message);
}

} // namespace engine
