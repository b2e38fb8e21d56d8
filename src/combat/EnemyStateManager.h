#pragma once

#include "combat/EnemyStats.h"
#include "combat/UnitFigure.h"
#include "engine/Math.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

class EnemyMoveHandler;
class PlayerStateManager;
struct AttackStats;
struct ShieldStats;
struct SpellStats;

// An enemy's battle figure; each spawned enemy brings its own. Chooses its move through its move
// chooser, mirrors its state into the figure's animation and performs its attack, shield or spell when
// the animation calls for it. The enemy turn raises its move flag; the move's animation ends by calling
// EndAnimation, which the enemy turn waits for. What its moves do is decided by the rules (HitRules,
// ShieldRules, SpellRules); the figure applies them and shows their outcome.
class EnemyStateManager : public UnitFigure {
public:
    // Set when a move animation has ended; the enemy turn waits for it and clears it.
    bool updateTurn = false;
    // The move chosen for this turn; only the one of the chosen kind is current.
    const AttackStats* currentAttack = nullptr;
    const ShieldStats* currentShield = nullptr;
    const SpellStats* currentSpell = nullptr;
    EnemyStats enemy;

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
    void report(const std::string& problem);

    engine::Animator* anim = nullptr;
};

} // namespace game
