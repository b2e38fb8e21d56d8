#pragma once

namespace game {

// Values the player unit keeps across the battle scene.
struct PlayerStateManagerValues {
    // Set when a move animation ends.
    bool updateTurn = false;
    // Poison damage of the player's next poisoned turn, percent of maximum hit points.
    float playerPoisonDmgPercent = 2.5f;
};

} // namespace game
