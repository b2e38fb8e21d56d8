#pragma once

#include "world/SavedLevelNodeData.h"

#include <optional>
#include <vector>

namespace game {

struct DataSaveManagerValues {
    // Saves of this run that could not be written (each is in the log); a bot run with any fails.
    int failedSaves = 0;
};

} // namespace game
