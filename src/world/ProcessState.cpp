/*
 * Casts without a check: the engine must hold a ProcessState.
 */
#include "world/ProcessState.h"

#include "engine/Engine.h"

namespace game {

ProcessState& processState(engine::Engine& engine) {
    return static_cast<ProcessState&>(engine.processState());
}

} // namespace game
