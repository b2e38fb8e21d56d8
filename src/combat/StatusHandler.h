#pragma once

namespace game {

// Status tuning shared by the whole run. Battle components copy these when they are made,
// so a later change reaches only components made after it.
struct StatusHandler {
    // Damage of a burned attacker.
    float burnAtkMultiplier = 0.5f;
    // Burn damage per turn, percent of maximum hit points.
    float burnDmgPercent = 10.0f;
    // Damage against a poisoned defender.
    float poisonDmgMultiplier = 1.25f;
    // Poison damage of the first poisoned turn, percent of maximum hit points; doubles each turn.
    float poisonDmgPercent = 2.5f;
    float berserkAtkMultiplier = 1.5f;
    float berserkDmgMultiplier = 1.25f;
};

} // namespace game
