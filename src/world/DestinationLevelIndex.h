#pragma once

namespace game {

// A node of the world map: the index of its level and its index within that level.
struct DestinationLevelIndex {
    int levelId = 0;
    int nodeId = 0;

    friend bool operator==(const DestinationLevelIndex&, const DestinationLevelIndex&) = default;
};

} // namespace game
