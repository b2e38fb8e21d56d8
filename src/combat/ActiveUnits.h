#pragma once

namespace engine {
class Engine;
}

namespace game {

class EnemyStateManager;
class PlayerStateManager;

// Who the battle's current player and enemy are. The battle object is the one owner; every component
// that works on the two figures is handed it by the scene and reads it when it needs a unit, so none of
// them can hold on to an enemy that has left the field.
struct ActiveUnits {
    PlayerStateManager* activePlayer = nullptr;
    EnemyStateManager* activeEnemy = nullptr;

    // The figures on the scene by their tags, "Player" and "Enemy". A figure that leaves the field leaves
    // its tag at once, so after a hand-over the tag finds the enemy now standing there. A tag that no
    // figure carries leaves that unit as it was.
    void findTagged(const engine::Engine& engine);
};

} // namespace game
