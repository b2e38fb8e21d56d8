#include "battle/BattleScene.h"
#include "combat/MoveTemplate.h"

#include <functional>

namespace battletest {
namespace {

using game::Element;
using game::MoveType;
using game::StatusCondition;

const game::MoveTemplate* move(BattleScene& s, const std::string& path) {
    return game::moveTemplates(s.engine()).load(path);
}

// The current enemy's attack on the player. Brute's Claw is 15 + strength 10 = 25 against defence 0.
struct EnemyHitCase {
    const char* what;
    const char* attack;
    std::function<void(BattleScene&)> setUp;
    int playerHP, playerShield;
    bool shielded;
    std::vector<std::string> texts;
    engine::Color shieldTextColour;
};

TEST(EnemyHit, SplitsBetweenThePlayerShieldAndHitPoints) {
    const engine::Color white = game::FloatingText::white;
    const EnemyHitCase cases[] = {
        {"an open player", "Attack Skills/Claw", [](BattleScene&) {}, 175, 0, false, {"25"}, white},
        {"25 on 10 shield points",
         "Attack Skills/Claw",
         [](BattleScene& s) {
             s.player().isShielded = true;
             s.player().currShield = 10;
         },
         185,
         0,
         false,
         {"15", "-10 Shield!"},
         white},
        {"a pierce on a shield",
         "Attack Skills/Lance",
         [](BattleScene& s) {
             s.player().isShielded = true;
             s.player().currShield = 10;
         },
         170,
         10,
         true,
         {"30", "Armour\nPierce!"},
         white},
        {"a shield of the attack's own element resists",
         "Attack Skills/Claw",
         [](BattleScene& s) {
             s.player().isShielded = true;
             s.player().currShield = 30;
             s.player().playerShieldElement = Element::WIND;
         },
         200,
         11,
         true,
         {"0", "-19 Shield!"},
         game::FloatingText::yellow},
        {"a shield the attack is strong against",
         "Attack Skills/Claw",
         [](BattleScene& s) {
             s.player().isShielded = true;
             s.player().currShield = 30;
             s.player().playerShieldElement = Element::NATURE;
         },
         192,
         0,
         false,
         {"8", "-30 Shield!"},
         game::FloatingText::red},
    };
    for (const EnemyHitCase& c : cases) {
        SCOPED_TRACE(c.what);
        BattleScene s(Cast::Game);
        s.loadToPlayerTurn();
        s.player().currDef = 0;
        s.enemyUnit().currentAttack = &*move(s, c.attack)->attack;
        c.setUp(s);
        s.clearTexts();
        s.enemyUnit().DoDamage();
        EXPECT_EQ(s.player().currHP, c.playerHP);
        EXPECT_EQ(s.player().currShield, c.playerShield);
        EXPECT_EQ(s.player().isShielded, c.shielded);
        ASSERT_EQ(s.textLines(), c.texts);
        if (c.texts.size() > 1) {
            game::FloatingText& shieldText = *s.texts()[1];
            EXPECT_EQ(shieldText.label()->color, c.shieldTextColour);
            const bool pierced = c.texts[1] == "Armour\nPierce!";
            EXPECT_FLOAT_EQ(shieldText.gameObject().localScale().x, pierced ? 1.0f : 0.65f);
            EXPECT_EQ(shieldText.gameObject().localPosition(),
                      (engine::Vec2{-300.0f, pierced ? 650.0f : 600.0f}));
        }
        EXPECT_EQ(s.textOf(s.gui().playerGUI, 6), std::to_string(c.playerHP) + "/200");
    }
}

TEST(EnemySpell, StatusTurnsFromMagicAndResistance) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    // A target status of 3 turns by magic 10 on resistance 15: 3 + 2 - 3.
    s.enemy().currMag = 10;
    s.player().currRes = 15;
    s.enemyUnit().currentSpell = &*move(s, "Spell Skills/Toxin")->spell;
    s.enemyUnit().doSpell();
    EXPECT_EQ(s.player().playerStatus, StatusCondition::POISONED);
    EXPECT_EQ(s.turn().playerStatusTurnCount, 2);
    EXPECT_TRUE(s.showsText("Poisoned for \n2 turns!"));
    EXPECT_EQ(s.text("Poisoned for \n2 turns!")->gameObject().localPosition(),
              game::FloatingText::playerSide);
    EXPECT_TRUE(s.gui().playerGUI->child(8)->activeSelf());

    // A self berserk of 2 turns by magic 5 adds 3.
    s.clearTexts();
    s.enemy().currMag = 5;
    s.turn().enemyStatusTurnCount = 1;
    s.enemyUnit().currentSpell = &*move(s, "Spell Skills/Frenzy")->spell;
    s.enemyUnit().doSpell();
    EXPECT_EQ(s.enemy().enemyStatus, StatusCondition::BERSERK);
    EXPECT_EQ(s.turn().enemyStatusTurnCount, 4);
    EXPECT_EQ(s.textLines(), std::vector<std::string>{"Berserk for \n4 turns!"});

    // Resisted altogether.
    s.clearTexts();
    s.player().currRes = 30;
    s.enemyUnit().currentSpell = &*move(s, "Spell Skills/Toxin")->spell;
    s.enemyUnit().doSpell();
    EXPECT_EQ(s.textLines(), std::vector<std::string>{"Spell\n Failed!"});
    EXPECT_EQ(s.turn().playerStatusTurnCount, 2);
}

TEST(EnemySpell, BuffsDebuffsAndHeals) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.enemy().currMag = 10; // a tenth more per 3 magic: +0.3
    s.enemyUnit().currentSpell = &*move(s, "Spell Skills/Empower")->spell;
    s.enemyUnit().doSpell();
    EXPECT_FLOAT_EQ(s.enemy().strMod, 1.5f);
    EXPECT_TRUE(s.showsText("Strength 1.5x"));

    s.clearTexts();
    s.player().currRes = 3;
    s.enemyUnit().currentSpell = &*move(s, "Spell Skills/Sap")->spell;
    s.enemyUnit().doSpell();
    EXPECT_FLOAT_EQ(s.player().strMod, 0.6f); // 0.2 + 0.3 - 0.1
    EXPECT_EQ(s.textLines(), std::vector<std::string>{"Strength 0.6x"});

    s.clearTexts();
    s.enemy().currHP = 20;
    s.enemyUnit().currentSpell = &*move(s, "Spell Skills/Mend")->spell;
    s.enemyUnit().doSpell();
    EXPECT_EQ(s.enemy().currHP, 45); // half of magic 10, plus 20
    EXPECT_EQ(s.textLines(), std::vector<std::string>{"Healed by 25"});
}

TEST(EnemyShield, RaisesAndTopsUpToItsMaximum) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.enemyUnit().currentShield = &*move(s, "Shield Skills/Barrier")->shield;
    s.enemyUnit().CreateShield();
    EXPECT_TRUE(s.enemy().isShielded);
    EXPECT_TRUE(s.enemyUnit().shield->activeSelf());
    EXPECT_EQ(s.enemy().currShield, 20);
    s.enemyUnit().CreateShield();
    EXPECT_EQ(s.enemy().currShield, 30);
    EXPECT_EQ(s.textLines(), (std::vector<std::string>{"+20\n Shield!", "+10\n Shield!"}));
    EXPECT_EQ(s.textOf(s.gui().enemyGUI, 7), "30 shield");
}

TEST(EnemyStatus, PoisonAndBurnShowOnTheEnemysSide) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.enemy().maxHP = s.enemy().currHP = 200;
    s.enemy().enemyStatus = StatusCondition::POISONED;
    s.turn().enemyStatusTurnCount = 2;
    s.enemyUnit().HandleStatusTurns();
    s.enemyUnit().HandleStatusTurns();
    EXPECT_EQ(s.enemy().currHP, 185);
    EXPECT_EQ(s.textLines(), (std::vector<std::string>{"Poisoned!\n5", "Poisoned!\n10"}));
    EXPECT_EQ(s.texts()[0]->gameObject().localPosition(), game::FloatingText::enemySide);
    EXPECT_FLOAT_EQ(s.state().enemyStateManager.enemyPoisonDmgPercent, 10.0f);
    EXPECT_EQ(s.turn().enemyStatusTurnCount, 0);
    EXPECT_EQ(s.textOf(s.gui().enemyGUI, 6), "185/200");
}

TEST(EnemyWarning, CountsDownToTheAnnouncedAttack) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    auto& counters = *s.state().enemyMoveHandler.attackCooldowns;
    // Brute's announced Smash starts resting 2 turns, so the first player turn already warns of it.
    EXPECT_EQ(s.textOf(s.gui().enemyGUI, 9), "1 turn!");
    const std::pair<int, const char*> cases[] = {
        {4, "3 turns!"}, {3, "2 turns!"}, {2, "1 turn!"}, {1, "Ready!"}, {0, "Ready!"}};
    for (auto [counter, text] : cases) {
        counters[1] = counter;
        s.enemyUnit().WarnPowerfulAttack(1);
        EXPECT_EQ(s.textOf(s.gui().enemyGUI, 9), text) << counter;
        EXPECT_TRUE(s.gui().enemyGUI->child(9)->activeSelf());
    }
}

TEST(EnemyChoice, WithEveryAttackRestingItTakesAnotherMoveOrRestsInSight) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    auto& counters = s.state().enemyMoveHandler;
    (*counters.attackCooldowns) = {3, 3};
    // Brute has no shield and no spell: nothing is ready, so it rests.
    s.enemyUnit().ChooseMove();
    EXPECT_FALSE(s.enemyUnit().hasMove());
    s.moves().EndTurn();
    ASSERT_TRUE(s.run.runUntil([&] { return s.showsText("Resting..."); }, 400));
    EXPECT_EQ(s.textOf(s.battle().enemyMoveIndicator, 1), "Rest");
    s.untilState(s.battle().m_turnStartState.get());
    EXPECT_EQ(s.player().currHP, 200);
}

} // namespace
} // namespace battletest
