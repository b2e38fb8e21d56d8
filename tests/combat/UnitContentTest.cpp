/*
 * Loads a player, an enemy and an encounter from the valid content set in the test data directory
 * and checks what arrives, down to the hand-over to the battle blackboard. A failed load gives an
 * empty result and a log entry with the path, so the tests read the log as well as the results.
 */
#include "combat/UnitContent.h"

#include "ScratchDir.h"
#include "battle/BattleTurnHandler.h"
#include "combat/Encounter.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace game {
namespace {

struct UnitContentTest : ::testing::Test {
    ScratchDir data{"downbeat-unitcontent"};
    engine::Engine engine{std::make_unique<ProcessState>(),
                          {.contentRoot = std::filesystem::path(DOWNBEAT_TEST_DATA_DIR) / "content" / "valid",
                           .dataDir = data.path()}};
};

TEST_F(UnitContentTest, PlayerKeepsEmptySlotsAndColours) {
    const auto player = UnitContent::loadPlayer(engine);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->player.playerName, "Tester");
    // The length is asserted first because the lines below index the list; on a shorter one the
    // test stops here instead of reading past the end.
    ASSERT_EQ(player->attackList.size(), 2u);
    ASSERT_NE(player->attackList[0], nullptr);
    EXPECT_EQ(player->attackList[0]->attack->attackStats.attackName, "Jab");
    EXPECT_EQ(player->attackList[1], nullptr); // an empty slot stays empty
    ASSERT_EQ(player->figure.parts.size(), 4u);
    EXPECT_EQ(player->figure.spriteOf(player->figure.parts[1]), "Fixture.Head");
    EXPECT_FLOAT_EQ(player->figure.height(), 1.3f);
    EXPECT_FLOAT_EQ(player->figure.halfWidth(), 0.45f);
    // The alpha byte 0x80 is 128, which becomes 128 / 255, about 0.502, on the 0 to 1 scale.
    EXPECT_FLOAT_EQ(player->figure.shield.a, 0x80 / 255.0f);
    // An empty slot is valid content, so it must not be logged as a missing move.
    EXPECT_TRUE(engine.log().entries().empty());
}

TEST_F(UnitContentTest, EncounterGoesOntoTheBlackboardAsAMapNodeWrites) {
    EXPECT_EQ(UnitContent::enemyNames(engine), (std::vector<std::string>{"Imp"}));
    const auto enemy = UnitContent::loadEnemy(engine, "Imp");
    ASSERT_TRUE(enemy);
    ASSERT_EQ(enemy->enemyAttackList.size(), 1u);
    EXPECT_EQ(enemy->enemyAttackList[0].move->name, "Jab");

    const auto encounter = Encounter::load(engine, Encounter::defaultPath);
    ASSERT_TRUE(encounter);
    BattleTurnHandler blackboard;
    // Starts outside the list of one enemy, so the 0 expected below shows that applyTo resets the
    // index along with the list.
    blackboard.currentEnemyId = 3;
    encounter->applyTo(blackboard);
    EXPECT_EQ(blackboard.currentEnemyId, 0);
    ASSERT_EQ(blackboard.activeEnemyList.size(), 1u);
    EXPECT_EQ(blackboard.activeEnemyList[0].enemyTemplate, "Imp");
    EXPECT_EQ(blackboard.lightingColours.lighting1, engine::Color::white());
}

TEST_F(UnitContentTest, AMissingUnitIsReportedAndYieldsNothing) {
    EXPECT_FALSE(UnitContent::loadEnemy(engine, "Nobody"));
    EXPECT_FALSE(Encounter::load(engine, "Encounters/nowhere"));
    EXPECT_TRUE(engine.log().contains("Units/Enemies/Nobody"));
    EXPECT_TRUE(engine.log().contains("Encounters/nowhere"));
}

} // namespace
} // namespace game
