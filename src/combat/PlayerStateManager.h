#pragma once

#include "combat/Enumerations.h"
#include "combat/PlayerStats.h"
#include "combat/UnitFigure.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"
#include "engine/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

class EnemyStateManager;
class FloatingText;
class NoteGenerator;
class PlayerMenuManager;
struct AttackStats;

// The player's battle figure. Mirrors the player's state into the figure's animation and performs the
// player's moves when the animation calls for them: each hit of an attack or attack spell, each raise of
// a shield, each cast of a spell, the miss, the move's end and the turn's end. Also the player's poison
// and burn at each player turn, and the use of items. What each of these does is decided by the rules
// (HitRules, ShieldRules, SpellRules, ItemRules); the figure applies them and shows their outcome.
//
// The move's own animation drives it: when the "EngageMove" animation starts it calls BeginMove, which
// raises attack, defend or spell from the chosen move's kind, and every "Execute" of the rhythm stage
// then plays that kind's strike, whose hit frame calls DoDamage, CreateShield or doSpell.
//
// Crimson: the gauge the notes fill (the blackboard's currCrimsonGauge) is the player's gauge; the record
// follows it when told of a change and at each strike, and the battle screen shows it then. A move's crimson
// balance is what the gauge gained since the move began (prevTurnCrimsonGauge, recorded then); it makes the
// crimson factor F = 1 + balance / 100, and a move whose first strike comes with a negative balance fails
// (missMove).
class PlayerStateManager : public UnitFigure {
public:
    // The figure's victory pose.
    bool perform = false;
    engine::Animator* anim = nullptr;
    // The player's record, shared with the carried state so that what happens in battle lasts.
    std::shared_ptr<PlayerStats> player = std::make_shared<PlayerStats>();
    // The figure's normal and crimson heads.
    engine::GameObject* playerHead = nullptr;
    engine::GameObject* playerCrimsonHead = nullptr;
    // Charging has started in the current rhythm stage; cleared when the stage is left.
    bool isCharging = false;
    // Hit-point damage dealt so far by the current move.
    int totalDamage = 0;
    // The last judged note was perfect.
    bool perfectInput = false;
    // Combo notes hit in a row.
    int comboCount = 0;
    MoveStates moveState = MoveStates::NORMAL;
    // Set by the battle when it places the figure: the stage whose end the figure's turn end calls.
    NoteGenerator* noteGenerator = nullptr;

    // Called by the figure's animations.
    void BeginMove();
    void DoDamage();
    void DoSpellDamage();
    void UpdateDamageText(const std::string& damageDealt, int shieldDamage, bool pierce,
                          FloatingText* damageDisplayText);
    void MissText();
    void EndAnimation();
    void EndPlayerTurn();
    void DisplaySlashFX(const std::string& tag);
    void CreateShield();
    void doSpell();

    // The player's status at the start of the player's turn.
    void HandleStatusTurns();
    void handleAttackModifier(float value);
    void handleDefenseModifier(float value);
    // Uses the chosen item, then hands the turn back to the player (run on the battle object).
    engine::Routine UseItem();
    // The gauge the notes fill has changed: once the battle's first turn has begun the record follows
    // it, and the battle screen shows it.
    void followCrimsonGauge();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    float crimsonFactor();
    // Until the move's first strike, missMove follows the move's crimson balance; the strike settles it.
    void followMoveOutcome();
    void settleMoveOutcome();
    // The menus the move or item was chosen from; reported when there are none.
    const PlayerMenuManager* menus(const char* operation);
    const AttackStats* chosenAttack(const char* operation);
    EnemyStateManager* currentEnemy();
    void report(const std::string& problem);

    // An attack spell's text is removed by its own timer; the next attack then makes a new one.
    engine::ObjectRef<FloatingText> damageDisplayText;
    bool moveSettled = false;
};

} // namespace game
