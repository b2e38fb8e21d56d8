/*
 * Rewrites the text beside it each frame with the current crimson gauge minus the previous turn's;
 * without a Text component it does nothing.
 */
#include "rhythm/PowerCounter.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "world/ProcessState.h"

#include <string>

namespace game {

void PowerCounter::onStart() {
    powerCount = getComponent<engine::Text>();
}

void PowerCounter::onUpdate() {
    if (!powerCount)
        return;
    const BattleTurnHandler& turn = processState(engine()).battleTurnHandler;
    const int diff = turn.currCrimsonGauge - turn.prevTurnCrimsonGauge;
    // Only the plus needs adding, since std::to_string writes the minus itself.
    powerCount->text = (diff >= 0 ? "+" : "") + std::to_string(diff);
}

} // namespace game
