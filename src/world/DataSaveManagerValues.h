#pragma once

#include "world/SavedLevelNodeData.h"

#include <optional>
#include <vector>

namespace game {

struct DataSaveManagerValues {
    // Unlock flags loaded before the world map had built its level list; it takes them when it does.
    std::optional<std::vector<SavedLevelNodeData>> pendingLevelData;
};

} // namespace game
