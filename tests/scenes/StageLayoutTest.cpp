#include "battle/BattleScene.h"
#include "engine/Widgets.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// While a move is played the notes appear where the player's panel and mana gauge sit: those step
// aside for the stage and come back with the next choice.
TEST(StageLayout, PlayerPanelAndManaGaugeGiveWayToTheNotes) {
    battletest::BattleScene shipped(battletest::Cast::Shipped);
    shipped.load();
    engine::Engine& e = shipped.engine();
    engine::HeadlessRunner& run = shipped.run;
    game::CombatStateMachine* battle = &shipped.battle();
    auto inState = [&](game::CombatState* s) { return [=] { return battle->m_currentState == s; }; };
    engine::GameObject* panel = e.find("Player Panel");
    engine::GameObject* mana = e.find("Mana Gauge");
    ASSERT_TRUE(panel && mana);

    ASSERT_TRUE(run.runUntil(inState(battle->m_playerTurnState.get()), 600));
    EXPECT_TRUE(panel->activeInHierarchy());
    ASSERT_TRUE(run.pressButton("Attack Button"));
    run.runFrames(2);
    ASSERT_TRUE(run.pressButton("Attack 1"));
    ASSERT_TRUE(run.runUntil([&] { return battle->rhythmStageObject->activeInHierarchy(); }, 600));
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(mana->activeInHierarchy());

    // Untouched notes are missed, the stage closes and the battle moves on to the enemy.
    ASSERT_TRUE(run.runUntil([&] { return !battle->rhythmStageObject->activeInHierarchy(); }, 60 * 60));
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(mana->activeInHierarchy());
}

} // namespace

// On a phone some 68 mm wide a canvas pixel is about 0.063 mm: a control of 120 pixels is a finger's
// 7.5 mm. Controls that do opposite things stand a finger's width apart.
TEST(StageLayout, EveryBattleControlTakesAFingerAndOppositeOnesStandApart) {
    battletest::BattleScene shipped(battletest::Cast::Shipped);
    shipped.load();
    engine::Engine& e = shipped.engine();

    std::map<std::string, engine::Widget::Rect> controls;
    for (const auto& o : e.objects()) {
        if (!o->getComponent<engine::Button>())
            continue;
        const auto* w = o->getComponent<engine::Widget>();
        ASSERT_NE(w, nullptr) << o->name();
        const engine::Widget::Rect r = w->rect();
        EXPECT_GE(std::min(r.max.x - r.min.x, r.max.y - r.min.y), 120.0f) << o->name() << " is too small";
        controls[o->name()] = r;
    }
    ASSERT_GT(controls.size(), 10u);
    const std::pair<const char*, const char*> opposites[] = {{"Retreat Button", "End Turn Button"},
                                                             {"Retreat Quit", "Retreat Back"}};
    for (const auto& [a, b] : opposites) {
        ASSERT_TRUE(controls.count(a) && controls.count(b)) << a << " / " << b;
        const float apart =
            std::max(controls[b].min.x - controls[a].max.x, controls[a].min.x - controls[b].max.x);
        EXPECT_GE(apart, 120.0f) << a << " and " << b;
    }
}
