#pragma once

#include <optional>
#include <vector>

namespace game {

// The current enemy's rest counters, one per entry of its attack, shield and spell lists. Absent
// until the enemy's move chooser starts; discarded when the next enemy spawns and when a battle is
// completed, quit or restarted, so every enemy starts with its own counters.
struct EnemyMoveHandlerValues {
    std::optional<std::vector<int>> attackCooldowns;
    std::optional<std::vector<int>> shieldCooldowns;
    std::optional<std::vector<int>> spellCooldowns;

    void discardCooldowns() {
        attackCooldowns.reset();
        shieldCooldowns.reset();
        spellCooldowns.reset();
    }
};

} // namespace game
