#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Shared by the overview's level selectors.
struct LevelSelectorValues {
    // The level whose map is open; the map opens on it again when it is next shown.
    int currentSelectedLevel = 0;
    // The level map now shown; none on the overview. Cleared when that map's scene object goes.
    engine::GameObject* currentLevelSelected = nullptr;
};

} // namespace game
