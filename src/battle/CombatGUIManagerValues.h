#pragma once

namespace game {

// Values the battle screen keeps across the battle scene.
struct CombatGUIManagerValues {
    // The player's experience before this battle's gain; the experience bar fills from it, and
    // quitting or restarting puts the experience back to it.
    int expGuiValue = 0;
};

} // namespace game
