#pragma once

#include "battle/BattleTurnHandler.h"
#include "battle/CombatGUIManagerValues.h"
#include "battle/CombatManagerValues.h"
#include "combat/StatusHandler.h"
#include "engine/ProcessStateBase.h"

namespace engine {
class Engine;
}

namespace game {

// Every value that lives for the whole run, one struct per owning class.
// A fresh ProcessState is exactly "application start".
struct ProcessState : engine::ProcessStateBase {
    BattleTurnHandler battleTurnHandler;
    CombatManagerValues combatManager;
    CombatGUIManagerValues combatGUIManager;
    StatusHandler statusHandler;
};

ProcessState& processState(engine::Engine& engine);

} // namespace game
