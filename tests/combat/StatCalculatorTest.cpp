/*
 * Checks StatCalculator's damage, status, experience and level numbers against hand-worked results
 * in a headless engine. The fixture connects the calculator to a player, an inactive note spawner
 * and a unit registry that starts without an enemy; a test then calls spawnEnemy, adjusts the
 * units or the shared process state, and asks for a number. The fire attack of power 10 plus an
 * attacker's strength or magic of 10 gives the 20 from which the worked damage starts. The
 * effectiveness flags stay on the units between calls, so the order of calls inside a test
 * matters.
 */
#include "combat/StatCalculator.h"

#include "ScratchDir.h"
#include "combat/ActiveUnits.h"
#include "combat/EnemyStateManager.h"
#include "combat/MoveTemplates.h"
#include "combat/PlayerStateManager.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "rhythm/NoteGenerator.h"
#include "world/ProcessState.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A battle scene reduced to what the calculator reads: the player, one enemy and a hidden spawner.
struct StatCalculatorTest : ::testing::Test {
    // Declared before the engine, which is given this path; members are destroyed in reverse
    // order, so the directory outlives the engine that uses it.
    ScratchDir dataDir{"downbeat-statcalc"};
    engine::Engine engine{std::make_unique<ProcessState>(), {.dataDir = dataDir.path()}};
    engine::HeadlessRunner run{engine};
    ProcessState& state = processState(engine);
    StatCalculator* calculator = nullptr;
    // Stands in for the battle object, which owns the current player and enemy.
    ActiveUnits units;
    PlayerStateManager* playerUnit = nullptr;
    NoteGenerator* spawner = nullptr;
    AttackStats fire;

    StatCalculatorTest() {
        calculator = &engine.createObject("BattleStateManager").addComponent<StatCalculator>();
        auto& playerObject = engine.createObject("PlayerUnit");
        playerObject.setTag("Player");
        playerUnit = &playerObject.addComponent<PlayerStateManager>();
        units.activePlayer = playerUnit;
        // The calculator keeps a pointer to the registry, so a later change of activeEnemy reaches
        // it without new wiring.
        calculator->units = &units;
        PlayerStats& p = *playerUnit->player;
        p.level = 2;
        p.currStr = 10;
        p.currMag = 10;
        p.strMod = 1.0f;
        p.defMod = 1.0f;
        p.currDef = 5;
        p.currHP = 100;
        auto& stage = engine.createObject("Note Manager");
        spawner = &stage.addComponent<NoteGenerator>();
        calculator->noteGenerator = spawner;
        stage.setActive(false); // between stages
        fire.attackStats.attackPower = 10;
        fire.attackStats.attackElement = Element::FIRE;
        run.runFrames(1);
    }

    // Only element and defence vary between tests; the resistance of 4, the strength of 10 and the
    // level are fixed here, and expected numbers further down depend on them.
    EnemyStateManager& spawnEnemy(Element element, int defence) {
        auto& object = engine.createObject("Enemy");
        object.setTag("Enemy");
        auto& unit = object.addComponent<EnemyStateManager>();
        unit.enemy.enemyElement = element;
        unit.enemy.currDef = defence;
        unit.enemy.currRes = 4;
        unit.enemy.strMod = 1.0f;
        unit.enemy.defMod = 1.0f;
        unit.enemy.currStr = 10;
        unit.enemy.currHP = 100;
        unit.enemy.level = 3;
        unit.enemy.enemyExp = ExpYield::MEDIUM;
        // The battle start makes each new enemy the current one.
        units.activeEnemy = &unit;
        return unit;
    }
};

TEST_F(StatCalculatorTest, PlayerHitFollowsTheBlackboardAndTheEnemyOfTheMoment) {
    EnemyStateManager& first = spawnEnemy(Element::ICE, 10);
    // Were this modifier applied, the defence would count as 20 and the critical would give (30 -
    // 20) x 1.5 = 15 instead of 30.
    first.enemy.defMod = 2.0f;
    state.combatManager.criticalMove = true;
    // 20 of fire on ice is 30; a critical ignores the raised defence modifier: (30 - 10) x 1.5.
    EXPECT_EQ(calculator->handlePlayerAttack(fire), 30);
    EXPECT_TRUE(playerUnit->effectiveAttack);
    EXPECT_FALSE(playerUnit->resistedAttack);

    // The next enemy of the encounter replaces the first.
    first.gameObject().destroy();
    run.runFrames(1);
    spawnEnemy(Element::FIRE, 0);
    state.combatManager.criticalMove = false;
    EXPECT_EQ(calculator->handlePlayerAttack(fire), 15); // 20 x 0.75
    // The first hit left the effective flag set, so this one has to clear that flag as well as set
    // the resisted one.
    EXPECT_TRUE(playerUnit->resistedAttack);
    EXPECT_FALSE(playerUnit->effectiveAttack);
}

TEST_F(StatCalculatorTest, ChainHitSharesOverTheHiddenSpawnersNotes) {
    spawnEnemy(Element::WATER, 10); // 20 - 10 = 10
    playerUnit->moveState = MoveStates::CHAIN;
    spawner->numberOfNotes = 4; // shared over 2
    EXPECT_EQ(calculator->handlePlayerAttack(fire), 5);
    // Perfect input doubles the shared 5 to 10. It stays set for the last call too, so the 20
    // there is twice the undivided 10.
    playerUnit->perfectInput = true;
    EXPECT_EQ(calculator->handlePlayerAttack(fire), 10);
    spawner->numberOfNotes = 0; // never divides by zero
    EXPECT_EQ(calculator->handlePlayerAttack(fire), 20);
}

TEST_F(StatCalculatorTest, SpellMoveTypeTakesTheSpellBranch) {
    // A defence of 1000 would swallow the hit, so 26 can only come from a branch that subtracts
    // the resistance of 4 instead.
    EnemyStateManager& enemy = spawnEnemy(Element::ICE, 1000);
    state.combatManager.currentMoveType = MoveType::SPELL;
    EXPECT_EQ(calculator->handlePlayerAttack(fire), 26); // (10 + 10) x 1.5 - 4
    // The shield halves the damage before resistance is taken off: 15 - 4 = 11, where the other
    // order would give 26 / 2 = 13.
    enemy.enemy.isShielded = true;
    EXPECT_EQ(calculator->handlePlayerAttack(fire), 11); // 30 x 0.5 - 4
}

TEST_F(StatCalculatorTest, EnemyFlagsChangeOnlyWhenItHitsARaisedShieldItDoesNotPierce) {
    EnemyStateManager& enemy = spawnEnemy(Element::WATER, 0);
    // Set by hand beforehand, to show that a hit on an unshielded player leaves the enemy's flags
    // as they were.
    enemy.effectiveAttack = true;
    EXPECT_EQ(calculator->handleEnemyAttack(fire), 15); // 20 - 5
    EXPECT_TRUE(enemy.effectiveAttack);

    PlayerStats& p = *playerUnit->player;
    p.isShielded = true;
    p.playerShieldElement = Element::FIRE;
    // Fire on a fire shield is weakened to 20 x 0.75 = 15 before the player's defence of 5 comes
    // off.
    EXPECT_EQ(calculator->handleEnemyAttack(fire), 10); // 15 - 5
    EXPECT_TRUE(enemy.resistedAttack);
    EXPECT_FALSE(enemy.effectiveAttack);

    // Against the ice shield fire would reach 20 x 1.5 - 5 = 25. Piercing skips the shield's
    // element, so the result is the unshielded 15 and the resisted flag is still the one from the
    // hit before.
    fire.attackStats.attackPierce = true;
    p.playerShieldElement = Element::ICE;
    EXPECT_EQ(calculator->handleEnemyAttack(fire), 15);
    EXPECT_TRUE(enemy.resistedAttack);
}

TEST_F(StatCalculatorTest, StatusFactorsAreThoseOfWhenTheCalculatorWasMade) {
    spawnEnemy(Element::WATER, 10);
    playerUnit->player->playerStatus = StatusCondition::BERSERK;
    // Changed after the fixture made its calculator, which therefore still multiplies by 1.5; the
    // one created below picks up 3.0.
    state.statusHandler.berserkAtkMultiplier = 3.0f;
    EXPECT_EQ(calculator->HandlePlayerStatusDamage(10), 15);
    auto& later = engine.createObject("Later").addComponent<StatCalculator>();
    later.units = &units;
    EXPECT_EQ(later.HandlePlayerStatusDamage(10), 30);
    // Against the enemy's hits the berserk player is the defender: 12.5.
    EXPECT_EQ(calculator->HandleEnemyStatusDamage(10), 12);
}

TEST_F(StatCalculatorTest, ExperienceAndLevelsComeFromTheUnitsAndTheBlackboard) {
    spawnEnemy(Element::WATER, 0);
    state.battleTurnHandler.turnCount = 5;
    state.battleTurnHandler.currCrimsonGauge = 20;
    EXPECT_EQ(calculator->HandleExpGain(), 35);

    PlayerStats& p = *playerUnit->player;
    p.level = 1;
    // Exactly the cost of three levels, so a single LevelUp call climbs from 1 to 4 and leaves no
    // remainder.
    p.currentExp = 50 + 66 + 183;
    EXPECT_EQ(calculator->GetExpRequirement(), 50);
    calculator->LevelUp();
    EXPECT_EQ(p.level, 4);
    EXPECT_EQ(p.currentExp, 0);
    EXPECT_EQ(state.combatManager.levelUpCount, 3);

    p.level = p.maxLevel;
    // At the top level the experience is neither spent nor cleared, and the count keeps the 3 from
    // the climb above.
    p.currentExp = 99999;
    calculator->LevelUp();
    EXPECT_EQ(state.combatManager.levelUpCount, 3);
    EXPECT_EQ(p.currentExp, 99999);
}

TEST_F(StatCalculatorTest, MissingEnemyComputesNothingAndSaysSo) {
    EXPECT_EQ(calculator->handlePlayerAttack(fire), 0);
    EXPECT_EQ(calculator->HandleExpGain(), 0);
    EXPECT_TRUE(engine.log().contains("StatCalculator.handlePlayerAttack: no enemy unit"));
}

TEST_F(StatCalculatorTest, MoveTemplatesOfTheRunComeFromContentThroughTheEngine) {
    MoveTemplates& templates = moveTemplates(engine);
    EXPECT_EQ(&moveTemplates(engine), &templates);
    const MoveTemplate* fireball = templates.find(MoveTemplates::spellFolder, "Fireball");
    ASSERT_NE(fireball, nullptr);
    ASSERT_TRUE(fireball->attack);
    // Looking a move up by folder and name or by its whole path gives the same pointer, so both
    // ways share one loaded template.
    EXPECT_EQ(templates.load("Spell Skills/Fireball"), fireball);

    spawnEnemy(Element::ICE, 0);
    state.combatManager.currentMoveType = MoveType::SPELL;
    EXPECT_GT(calculator->handlePlayerAttack(*fireball->attack), 0);

    EXPECT_EQ(templates.find(MoveTemplates::attackFolder, "No Such Move"), nullptr);
    EXPECT_TRUE(engine.log().contains("Attack Skills/No Such Move.json"));
}

} // namespace
} // namespace game
