#pragma once

#include "engine/ProcessStateBase.h"

namespace engine {
class Engine;
}

namespace game {

// Every value that lives for the whole run, one struct per owning class.
// A fresh ProcessState is exactly "application start".
struct ProcessState : engine::ProcessStateBase {
};

ProcessState& processState(engine::Engine& engine);

} // namespace game
