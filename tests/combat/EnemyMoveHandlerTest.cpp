#include "combat/EnemyMoveHandler.h"

#include "ScratchDir.h"
#include "combat/ActiveUnits.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerStateManager.h"
#include "combat/StatCalculator.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "world/ProcessState.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace game {
namespace {

// The calculator, the player and one enemy with its move chooser, as a battle scene holds them.
struct EnemyMoveHandlerTest : ::testing::Test {
    ScratchDir data{"downbeat-enemymoves"};
    engine::Engine engine{std::make_unique<ProcessState>(), {.dataDir = data.path()}};
    engine::HeadlessRunner run{engine};
    ProcessState& state = processState(engine);
    PlayerStats* player = nullptr;
    std::vector<std::unique_ptr<MoveTemplate>> moves;
    // Stands in for the battle object, which owns the current player and enemy.
    ActiveUnits units;

    EnemyMoveHandlerTest() {
        engine.createObject("BattleStateManager").addComponent<StatCalculator>().units = &units;
        auto& playerObject = engine.createObject("PlayerUnit");
        playerObject.setTag("Player");
        units.activePlayer = &playerObject.addComponent<PlayerStateManager>();
        player = units.activePlayer->player.get();
        player->currHP = 100;
        player->maxHP = 100;
        player->strMod = player->defMod = 1.0f;
        state.battleTurnHandler.turnCount = 3;
    }

    const MoveTemplate* attack(int power, bool pierce = false) {
        auto& m = *moves.emplace_back(std::make_unique<MoveTemplate>());
        m.attack.emplace();
        m.attack->attackStats.attackPower = power;
        m.attack->attackStats.attackPierce = pierce;
        return &m;
    }
    const MoveTemplate* shield(int power) {
        auto& m = *moves.emplace_back(std::make_unique<MoveTemplate>());
        m.shield.emplace();
        m.shield->shieldStats.shieldPower = power;
        return &m;
    }

    EnemyMoveHandler& spawn(Type type, std::vector<enemyMoves> attacks,
                            std::vector<enemyMoves> shields = {}) {
        auto& object = engine.createObject("Enemy");
        object.setTag("Enemy");
        auto& unit = object.addComponent<EnemyStateManager>();
        units.activeEnemy = &unit;
        unit.enemy.enemyType = type;
        unit.enemy.maxHP = unit.enemy.currHP = 100;
        unit.enemy.maxShield = 40;
        unit.enemy.strMod = unit.enemy.defMod = 1.0f;
        auto& handler = object.addComponent<EnemyMoveHandler>();
        handler.units = &units;
        handler.enemyAttackList = std::move(attacks);
        handler.enemyShieldList = std::move(shields);
        run.runFrames(1);
        return handler;
    }
};

TEST_F(EnemyMoveHandlerTest, CountersAreMadeByTheFirstEnemyThatStartsAndDiscardedBetweenEnemies) {
    EnemyMoveHandler& first = spawn(Type::OFFENSIVE, {{attack(5), 1}, {attack(9), 3, true}});
    ASSERT_TRUE(state.enemyMoveHandler.attackCooldowns);
    EXPECT_EQ(*state.enemyMoveHandler.attackCooldowns, (std::vector<int>{0, 3}));
    EXPECT_EQ(first.HandleAttackSelection(), first.enemyAttackList[0].move);
    EXPECT_EQ(*state.enemyMoveHandler.attackCooldowns, (std::vector<int>{2, 3}));

    // The next enemy arrives after the hand-over has discarded the counters: it starts fresh.
    first.gameObject().destroy();
    state.enemyMoveHandler.discardCooldowns();
    run.runFrames(1);
    EnemyMoveHandler& second = spawn(Type::OFFENSIVE, {{attack(5), 4, true}});
    EXPECT_EQ(*state.enemyMoveHandler.attackCooldowns, (std::vector<int>{4}));
    // Every attack rests: the selection finds nothing and leaves the counter alone.
    EXPECT_EQ(second.HandleAttackSelection(), nullptr);
    EXPECT_EQ(*state.enemyMoveHandler.attackCooldowns, (std::vector<int>{4}));
}

TEST_F(EnemyMoveHandlerTest, ATwoTurnCooldownUsedOnEnemyTurnOneIsBackOnTurnFour) {
    EnemyMoveHandler& handler = spawn(Type::OFFENSIVE, {{attack(20), 2}, {attack(5), 0}});
    std::vector<int> strongestUsed;
    for (int enemyTurn = 1; enemyTurn <= 5; ++enemyTurn) {
        handler.EnemyMoveCDUpdater();
        if (handler.HandleAttackSelection() == handler.enemyAttackList[0].move)
            strongestUsed.push_back(enemyTurn);
    }
    EXPECT_EQ(strongestUsed, (std::vector<int>{1, 4}));
}

TEST_F(EnemyMoveHandlerTest, AnAttackThatWouldFinishThePlayerOverridesThePersonality) {
    // Defensive, shielded, in its normal state: half its rolls would raise a shield.
    EnemyMoveHandler& handler = spawn(Type::DEFENSIVE, {{attack(30), 1}}, {{shield(10), 0}});
    auto& unit = *handler.getComponent<EnemyStateManager>();
    unit.enemy.isShielded = true;
    auto choices = [&] {
        std::vector<MoveType> made;
        for (int i = 0; i < 40; ++i)
            made.push_back(handler.HandleSelectMoveType());
        return made;
    };
    auto all = [](const std::vector<MoveType>& made, MoveType type) {
        return std::all_of(made.begin(), made.end(), [&](MoveType t) { return t == type; });
    };
    EXPECT_FALSE(all(choices(), MoveType::ATTACK)); // 30 does not finish 100 HP

    player->currHP = 30;
    EXPECT_TRUE(all(choices(), MoveType::ATTACK));

    // The blow counts whole even though the player's shield would take it: the damage is not clamped.
    player->isShielded = true;
    player->currShield = 50;
    player->maxShield = 50;
    player->playerShieldElement = Element::WATER; // neutral to the fire attack
    EXPECT_TRUE(all(choices(), MoveType::ATTACK));

    // A lethal attack that is resting does not count.
    EXPECT_NE(handler.HandleAttackSelection(), nullptr);
    EXPECT_FALSE(all(choices(), MoveType::ATTACK));
}

TEST_F(EnemyMoveHandlerTest, AgainstAShieldedPlayerThePiercingAttackIsTaken) {
    EnemyMoveHandler& handler = spawn(Type::OFFENSIVE, {{attack(20), 0}, {attack(8, true), 0}});
    EXPECT_EQ(handler.HandleAttackSelection(), handler.enemyAttackList[0].move);
    player->isShielded = true;
    EXPECT_EQ(handler.HandleAttackSelection(), handler.enemyAttackList[1].move);
}

} // namespace
} // namespace game
