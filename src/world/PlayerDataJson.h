#pragma once

#include "world/PlayerData.h"

#include <nlohmann/json.hpp>

namespace game {

// A saved record as JSON for people to read: its members in file order, empty slots as null.
class PlayerDataJson {
public:
    static nlohmann::ordered_json of(const PlayerData& data);
};

} // namespace game
