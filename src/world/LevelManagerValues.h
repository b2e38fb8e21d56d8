#pragma once

#include "world/DestinationLevelIndex.h"
#include "world/GameLevel.h"

#include <optional>
#include <vector>

namespace game {

// The world map's progress, kept by the level manager for the whole run and saved with the player.
struct LevelManagerValues {
    // The frontier node; level 0, node 0 means that no destination has been set yet.
    DestinationLevelIndex destinationLevelIndex;
    // The run's level list with every node's unlocked flag; absent until the world map is first shown.
    std::optional<std::vector<GameLevel>> SavedGameLevelData;
    // The node of the encounter last started.
    int currentLevelId = 0;
    int currentNodeId = 0;
    // Set by the battle when its victory is confirmed; consumed by the world map.
    bool levelWon = false;
};

} // namespace game
