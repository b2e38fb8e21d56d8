#pragma once

#include "combat/AttackStats.h"
#include "combat/DamageFormulas.h"
#include "combat/StatusMultipliers.h"
#include "engine/Component.h"

#include <optional>

namespace game {

class EnemyStateManager;
class NoteGenerator;
class PlayerStateManager;
struct ActiveUnits;

// Computes the battle's numbers from the current player and enemy and the battle blackboard. Lives on
// the battle's central object; reads the units from the battle's owner of them at every use, since
// enemies are replaced during an encounter.
class StatCalculator : public engine::Component {
public:
    // Set in the scene: the rhythm stage's spawner, whose note count weighs the player's hits.
    const NoteGenerator* noteGenerator = nullptr;
    // Set in the scene: who the current player and enemy are.
    const ActiveUnits* units = nullptr;

    // One hit of the player's attack or attack spell.
    int handlePlayerAttack(const AttackStats& attack);
    // One hit of the current enemy's attack on the player.
    int handleEnemyAttack(const AttackStats& attack);
    // Weighs raw damage by element; set the attacking unit's effective and resisted flags.
    int handlePlayerAttackElement(const AttackStats& attack, float rawDamage);
    int handleEnemyAttackElement(const AttackStats& attack, float rawDamage);
    int HandlePlayerStatusDamage(int damage);
    int HandleEnemyStatusDamage(int damage);
    // Experience for the current enemy, defeated this battle.
    int HandleExpGain();
    // Experience the player needs to leave the current level.
    int GetExpRequirement();
    // Raises the player's levels the experience pays for and counts them on the blackboard.
    void LevelUp();

protected:
    void onCreate() override;

private:
    struct Units {
        PlayerStateManager& player;
        EnemyStateManager& enemy;
    };
    // The current player, and the current enemy; reported when missing.
    PlayerStateManager* playerUnit(const char* operation);
    std::optional<Units> bothUnits(const char* operation);
    void report(const char* missing, const char* operation);

    // Copied from the run's status tuning when the calculator is made; later changes do not reach it.
    StatusMultipliers multipliers = StatusMultipliers::copiedFrom(StatusHandler{});
};

} // namespace game
