#pragma once

#include "combat/ActiveUnits.h"
#include "combat/BattleEffects.h"
#include "combat/UnitListener.h"
#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace game {

class CombatGUIManager;
class CombatStateMachine;
class EnemyMoveHandler;
class EnemyStateManager;
class MusicManagerScript;
class PlayerMenuManager;
class PlayerStateManager;
class StatCalculator;

// What a move banner shows, as the scene made it.
struct MoveBannerTexts {
    engine::Text* moveName = nullptr;
    engine::Text* userName = nullptr;
};

// The battle object's fields and the battle's own timed sequences. Only ever the base of the battle's
// state machine; every timed sequence of the battle runs on it, so all of them end with the scene.
// It owns the current player and enemy (`activePlayer`, `activeEnemy`): placed by the battle start,
// cleared when an enemy leaves the field.
// The unit figures reach the battle through it as their UnitListener.
class CombatManager : public engine::Component, public ActiveUnits, public UnitListener {
public:
    // Set in the scene.
    CombatGUIManager* gui = nullptr;
    engine::Image* backgroundImage = nullptr;
    // The two lights, shown together.
    engine::GameObject* lighting = nullptr;
    engine::Sprite* lights[2] = {nullptr, nullptr};
    PlayerMenuManager* playerMenu = nullptr;
    engine::GameObject* manaFX = nullptr;
    // The effects the figures show; each figure is handed them as it is placed.
    BattleEffectSet effects;
    // Templates of the turn banners.
    std::string playerTurnIndicator;
    std::string enemyTurnIndicator;
    engine::GameObject* playerMoveIndicator = nullptr;
    engine::GameObject* enemyMoveIndicator = nullptr;
    MoveBannerTexts playerMoveTexts;
    MoveBannerTexts enemyMoveTexts;
    engine::GameObject* rhythmStageObject = nullptr;
    engine::GameObject* rhythmGameControllers = nullptr;
    engine::GameObject* enemyRageFX = nullptr;
    engine::GameObject* insufficientManaIndicator = nullptr;

    bool executeEnemyMove = false;
    // True while the player-turn preparation is pending or running.
    bool toSpawnIndicator = true;
    // True while the player is choosing; the crimson alert runs while it is set.
    bool toCrimsonDecrease = false;
    float crimsonDropTime = 0.0f;
    float currCrimsonDropTime = 0.0f;
    // Progress of the crimson alert, 0 (white) to 1 (red).
    float crimsonTimer = 0.0f;
    // The enemy enters rage mode at the start of its next move.
    bool rageModeTrigger = false;
    StatCalculator* statCalculator = nullptr;
    // Template of the player's figure.
    std::string playerTemplate;
    EnemyMoveHandler* enemyMoveHandler = nullptr;
    MusicManagerScript* musicManagerScript = nullptr;
    // Stat points granted per level gained.
    int levelRaiseStatCount = 0;

    // From the turn start to the player's choice: banner, turn count, the player's status.
    engine::Routine PreparePlayerTurn();
    // Up to 10 mana back, the move buttons recoloured, then the player's turn.
    void GainMana();
    // Tints the crimson number while the player is choosing.
    engine::Routine CrimsonDropAlert();
    // From the end of the player's part to the enemy's move: banner, the enemy's status, and the end of
    // the battle or of this enemy when its status finished it.
    engine::Routine PrepareEnemyTurn();
    // The next enemy of the encounter takes the field.
    void CallSpawnHandler();
    // When the current enemy is down, the next one takes the field a second later, or the battle is
    // won; returns whether it was down.
    bool HandleEnemyDown();
    static constexpr double kNextEnemyDelay = 1.0; // seconds from one enemy's fall to the next's entry

    const ActiveUnits& units() override { return *this; }
    const PlayerMenuManager* moveMenus() override { return playerMenu; }
    // The crimson alert runs again, the move buttons show what the mana left affords, and the player
    // chooses again.
    void itemUsed() override;

protected:
    CombatManager() = default;
    CombatStateMachine& stateMachine();
};

} // namespace game
