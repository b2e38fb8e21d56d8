/*
 * Passes a component's requests on to the engine, which runs the hooks and the routines; only the
 * named operations are kept here. The calls that reach the engine go through object_, which is
 * still null while a constructor runs, so they belong in onCreate or later.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Engine& Component::engine() const {
    return object_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Set before the hook runs, so onDisable already sees isActiveAndEnabled() as false.
    enabled_ = enabled;
    if (enabled)
        engine().enableComponent(*this);
    else
        engine().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        engine().log().warning("routine not started: \"" + object_->name() + "\" is inactive");
        return {};
    }
    // Both owners are recorded: stopAllRoutines ends routines by component, a deactivated object
    // ends them by object.
    return engine().routines().start(this, object_, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    engine().routines().stop(handle);
}

void Component::stopAllRoutines() {
    engine().routines().stopOwnedBy(this);
}

RoutineHandle Component::invoke(std::function<void()> call, double seconds) {
    if (!object_->activeInHierarchy()) {
        engine().log().warning("delayed call not started: \"" + object_->name() + "\" is inactive");
        return {};
    }
    return engine().routines().invoke(this, object_, std::move(call), seconds);
}

bool Component::isRunning(RoutineHandle handle) const {
    return engine().routines().isRunning(handle);
}

void Component::registerOperation(std::string name, Operation operation) {
    for (auto& [n, op] : operations_)
        if (n == name) {
            op = std::move(operation);
            return;
        }
    operations_.emplace_back(std::move(name), std::move(operation));
}

// The pointer leads into operations_, so registering a new name may leave it dangling.
const Component::Operation* Component::findOperation(std::string_view name) const {
    for (auto& [n, op] : operations_)
        if (n == name)
            return &op;
    return nullptr;
}

} // namespace engine
