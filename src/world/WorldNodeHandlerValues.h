#pragma once

namespace game {

// Shared by every node of the map.
struct WorldNodeHandlerValues {
    // False while a node transition runs, so that only one encounter can start.
    bool triggerInteraction = true;
};

} // namespace game
