#pragma once

#include "world/LevelNodeData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// One level of the world map: its name and its nodes in the order in which they unlock.
struct GameLevel {
    std::string levelName;
    std::vector<std::shared_ptr<LevelNodeData>> levelNodes;
};

} // namespace game
