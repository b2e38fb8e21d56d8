#pragma once

namespace engine {
class GameObject;
}

namespace game {

// One node of the world map. A shared record: the run's level list and the map scene's levels refer to
// the same one, so an unlock lasts when the map is rebuilt.
struct LevelNodeData {
    // The node's object on the map; pointed at the new object each time the map is shown.
    engine::GameObject* node = nullptr;
    bool isUnlocked = false;
};

} // namespace game
