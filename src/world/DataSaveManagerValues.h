#pragma once

#include "world/SavedLevelNodeData.h"

#include <optional>
#include <vector>

namespace game {

struct DataSaveManagerValues {
    // Unlock flags loaded before the world map had built its level list; it takes them when it does.
    std::optional<std::vector<SavedLevelNodeData>> pendingLevelData;
    // Saves of this run that could not be written (each is in the log); a bot run with any fails.
    int failedSaves = 0;
};

} // namespace game
