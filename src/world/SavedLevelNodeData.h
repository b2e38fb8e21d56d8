#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// One level's unlock flags as saved: for each node in node order, "True" when it is unlocked and "False"
// when it is locked. A string read back from a file may be null.
struct SavedLevelNodeData {
    std::optional<std::string> levelName;
    std::vector<std::optional<std::string>> nodeUnlockList;

    friend bool operator==(const SavedLevelNodeData&, const SavedLevelNodeData&) = default;
};

} // namespace game
