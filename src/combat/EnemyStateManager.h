#pragma once

#include "combat/EnemyStats.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

class CombatGUIManager;
class CombatManager;
class EnemyMoveHandler;
class FloatingText;
class PlayerStateManager;
class StatCalculator;
struct AttackStats;
struct ShieldStats;
struct SpellStats;

// An enemy's battle figure; each spawned enemy brings its own. Chooses its move through its move
// chooser, mirrors its state into the figure's animation and performs its attack, shield or spell when
// the animation calls for it. The enemy turn raises its move flag; the move's animation ends by calling
// EndAnimation, which the enemy turn waits for.
class EnemyStateManager : public engine::Component {
public:
    // Animation state flags, raised by the enemy turn and cleared by EndAnimation.
    bool attack = false;
    bool defend = false;
    bool spell = false;
    // Set once the enemy has no hit points left.
    bool dead = false;
    // Set when a move animation has ended; the enemy turn waits for it and clears it.
    bool updateTurn = false;
    // The move chosen for this turn; only the one of the chosen kind is current.
    const AttackStats* currentAttack = nullptr;
    const ShieldStats* currentShield = nullptr;
    const SpellStats* currentSpell = nullptr;
    EnemyStats enemy;
    // Shown on the enemy when the player hits.
    engine::GameObject* hitFX = nullptr;
    // Template of the floating texts.
    std::string damageDisplay;
    StatCalculator* statCalculator = nullptr;
    // Result of the last element weighing of an enemy hit against the player's shield.
    bool effectiveAttack = false;
    bool resistedAttack = false;
    // The enemy's shield visual; shown at each turn start while the record is shielded.
    engine::GameObject* shield = nullptr;

    // Chooses this turn's move. When no move of the chosen kind is ready, any other ready move is taken;
    // with none ready at all the enemy rests this turn (hasMove is then false).
    void ChooseMove();
    bool hasMove() const;
    // Called by the figure's animations.
    void DoDamage();
    void DamageText(const std::string& damageDealt, int shieldDamage, bool pierce);
    void CreateShield();
    void doSpell();
    void EndAnimation();
    void soundFX(const std::string& clip);
    // A turn without a move: the enemy rests where the player can see it, and the turn goes on.
    void PassTurn();

    // The enemy's status at the start of its turn.
    void HandleStatusTurns();
    void handleAttackModifier(float value);
    void handleDefenseModifier(float value);
    // How long until the announced attack at that index of the attack list is ready.
    void WarnPowerfulAttack(int moveIndex);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    PlayerStateManager* playerUnit();
    FloatingText* text(engine::Vec2 position, const std::string& content);
    void showStatusIcons();
    void report(const std::string& problem);

    CombatManager* battleStateManager = nullptr;
    CombatGUIManager* gui = nullptr;
    engine::Animator* anim = nullptr;
};

} // namespace game
