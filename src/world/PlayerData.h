#pragma once

#include "world/DestinationLevelIndex.h"
#include "world/SavedLevelNodeData.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// The saved record, the root object of the save file; its members in file order. A loadout entry is the
// name of its template, or null for an empty slot; battleItemInv and itemQuantities are parallel.
struct PlayerData {
    int currHP = 0;
    int maxHP = 0;
    int currMP = 0;
    int maxMP = 0;
    int level = 0;
    int currStr = 0;
    int currRes = 0;
    int currDef = 0;
    int currMag = 0;
    int currExp = 0;
    std::vector<std::optional<std::string>> battleAttackList;
    std::vector<std::optional<std::string>> battleShieldList;
    std::vector<std::optional<std::string>> battleSpellList;
    std::vector<std::optional<std::string>> battleItemInv;
    std::vector<int> itemQuantities;
    DestinationLevelIndex levelDestination;
    std::vector<SavedLevelNodeData> levelData;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

} // namespace game
