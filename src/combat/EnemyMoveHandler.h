#pragma once

#include "combat/EnemyMoveRules.h"
#include "combat/Enumerations.h"
#include "combat/enemyMoves.h"
#include "engine/Component.h"

#include <vector>

namespace game {

class EnemyStateManager;
class PlayerStateManager;
struct ActiveUnits;

// The enemy's decision maker, beside its unit on every enemy figure: its three move lists with their
// rest counters, and the choice of what to do each enemy turn.
class EnemyMoveHandler : public engine::Component {
public:
    std::vector<enemyMoves> enemyAttackList;
    std::vector<enemyMoves> enemyShieldList;
    std::vector<enemyMoves> enemySpellList;
    // Set by the battle start that places the figure: who the current player is, whose state weighs
    // the choice.
    const ActiveUnits* units = nullptr;

    // ATTACK, SHIELD or SPELL, from the enemy's state, personality, the roll and what is ready.
    MoveType HandleSelectMoveType();
    // The chosen move of each kind, now resting; nullptr when none of that kind is ready.
    const MoveTemplate* HandleAttackSelection();
    const MoveTemplate* HandleShieldSelection();
    const MoveTemplate* HandleSpellSelection();
    bool CheckShieldAvailability();
    bool CheckSpellAvailability();
    bool CheckSpellTypeAvailability(SpellType type);
    // One enemy turn passes for every resting move.
    void EnemyMoveCDUpdater();

protected:
    void onStart() override;

private:
    struct Counters {
        std::vector<int>& attacks;
        std::vector<int>& shields;
        std::vector<int>& spells;
    };
    // The shared counters, built for this enemy's lists when absent.
    Counters cooldowns();
    EnemyMoveRules::Situation situation(const EnemyStateManager& unit, PlayerStateManager* player);
    bool finishingBlow(const EnemyStateManager& unit, PlayerStateManager* player);
    EnemyStateManager* unit();
    PlayerStateManager* activePlayer() const;
    const MoveTemplate* pick(const std::vector<enemyMoves>& list, std::vector<int>& counters,
                             std::optional<size_t> index);

    EnemyAIstate currentAIstate = EnemyAIstate::FIRSTTURN;
    int currShield = 0;
    int maxShield = 0;
    SpellType chosenSpellType = SpellType::NONE;
};

} // namespace game
