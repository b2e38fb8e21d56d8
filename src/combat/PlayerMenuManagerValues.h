#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

// The battle menus' values that outlive the battle scene.
struct PlayerMenuManagerValues {
    // The battle's item counts, one per item slot of the menus. Absent between battles; kept when a
    // battle restarts, so items already used stay used.
    std::optional<std::vector<int32_t>> itemQuantities;
};

} // namespace game
