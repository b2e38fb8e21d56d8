/*
 * Checks what the four battle menus show for the carried moves and items, and where the item
 * counts live. The menus are filled when the scene starts, so a test that changes the loadout does
 * it before loading. Labels and marks are read by child position, which ties these tests to the
 * order of children in the scene. Item counts exist twice: the battle's own copy, which survives a
 * restart, and the carried list it was made from.
 */
#include "BattleScene.h"
#include "battle/PostBattleManager.h"

namespace battletest {
namespace {

using game::PlayerMenuManager;

std::string imageOf(engine::GameObject* o) {
    // Reads the sprite on the object itself, where BattleScene::imageOf reads one on a child. The
    // object must have a sprite, since the result is not checked for null.
    return o->getComponent<engine::Sprite>()->image;
}

TEST(BattleMenus, AttackMenuShowsEachCarriedAttackAndGreysTheEmptySlot) {
    BattleScene s;
    s.loadAndStart();
    const PlayerMenuManager& m = s.playerMenu();
    engine::GameObject* jab = m.attackButtons[0].button;
    engine::GameObject* empty = m.attackButtons[1].button;
    engine::GameObject* drill = m.attackButtons[2].button;
    EXPECT_EQ(BattleScene::textOf(jab, 0), "Jab");
    EXPECT_EQ(BattleScene::textOf(jab, 1), "5\n mana");
    EXPECT_EQ(BattleScene::textOf(jab, 3), "8");
    // Child 4 is the piercing mark: Drill pierces and shows it, Jab does not.
    EXPECT_FALSE(BattleScene::shown(jab, 4));
    EXPECT_EQ(BattleScene::textOf(drill, 1), "100\n mana");
    EXPECT_TRUE(BattleScene::shown(drill, 4));
    // Wind is the first element icon, darkness the eighth.
    EXPECT_EQ(imageOf(jab), "Wind");
    EXPECT_EQ(imageOf(drill), "Darkness");
    EXPECT_EQ(BattleScene::tintOf(empty), PlayerMenuManager::grey);
    for (size_t child = 0; child <= 4; ++child)
        EXPECT_FALSE(BattleScene::shown(empty, child)) << child;
    // The gap is kept as a null entry, so Drill stays at index 2 and list positions go on matching
    // the buttons.
    EXPECT_EQ(m.playerAttackList[1], nullptr);
}

TEST(BattleMenus, ShieldAndSpellMenus) {
    BattleScene s;
    s.loadAndStart();
    const PlayerMenuManager& m = s.playerMenu();
    engine::GameObject* ward = m.shieldButtons[0].button;
    EXPECT_EQ(BattleScene::textOf(ward, 0), "Ward");
    EXPECT_EQ(BattleScene::textOf(ward, 1), "20\n mana");
    EXPECT_EQ(BattleScene::textOf(ward, 3), "15");
    EXPECT_EQ(imageOf(ward), "Fire");
    for (size_t child = 0; child <= 3; ++child)
        EXPECT_FALSE(BattleScene::shown(m.shieldButtons[1], child)) << child;

    engine::GameObject* bolt = m.spellButtons[0].button;
    engine::GameObject* mend = m.spellButtons[1].button;
    engine::GameObject* curse = m.spellButtons[2].button;
    EXPECT_EQ(BattleScene::textOf(bolt, 0), "Bolt");
    // Spell buttons have a description at child 1, which moves the mana cost to child 2; on
    // attacks and shields it is child 1.
    EXPECT_EQ(BattleScene::textOf(bolt, 1), "Strikes with lightning.");
    EXPECT_EQ(BattleScene::textOf(bolt, 2), "30\n mana");
    EXPECT_EQ(imageOf(bolt), "Energy");
    // An attack spell shows its mark and the power of the attack it carries.
    EXPECT_TRUE(BattleScene::shown(bolt, 3));
    EXPECT_FALSE(BattleScene::shown(bolt, 4));
    EXPECT_TRUE(BattleScene::shown(bolt, 5));
    EXPECT_EQ(BattleScene::textOf(bolt, 5), "12");
    // A healing spell shows its mark and its healing.
    EXPECT_FALSE(BattleScene::shown(mend, 3));
    EXPECT_TRUE(BattleScene::shown(mend, 4));
    EXPECT_EQ(BattleScene::textOf(mend, 5), "25");
    // Any other kind leaves the marks as the scene has them.
    for (size_t child = 3; child <= 5; ++child)
        EXPECT_FALSE(BattleScene::shown(curse, child)) << child;
}

TEST(BattleMenus, ItemMenuShowsTheCarriedSlotsWithTheBattlesCounts) {
    BattleScene s;
    s.loadAndStart();
    const PlayerMenuManager& m = s.playerMenu();
    ASSERT_EQ(m.playerItemlist.size(), 4u);
    // Four slots fit the menu; the fifth carried entry, the reserve of five Tonics, is left out.
    // The two zeros have different causes: slot 3 is empty, while slot 4 holds Dust with none
    // left.
    EXPECT_EQ(*s.state().playerMenuManager.itemQuantities, (std::vector<int32_t>{2, 1, 0, 0}));
    engine::GameObject* tonic = m.itemButtons[0].button;
    EXPECT_EQ(tonic->child(0)->getComponent<engine::Image>()->image, "tonicIcon");
    EXPECT_EQ(BattleScene::textOf(tonic, 1), "Tonic");
    EXPECT_EQ(BattleScene::textOf(tonic, 2), "2");
    // An empty slot and a slot carried with none left draw nothing.
    for (engine::GameObject* b : {m.itemButtons[2].button, m.itemButtons[3].button})
        for (size_t child = 0; child < 3; ++child)
            EXPECT_FALSE(BattleScene::shown(b, child)) << b->name() << " " << child;
}

TEST(BattleMenus, ARestartedBattleKeepsTheLoweredItemCounts) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.press("Item Button");
    s.press("Item 1");
    ASSERT_EQ((*s.state().playerMenuManager.itemQuantities)[0], 1);

    // Kept only to compare addresses: the restart rebuilds the scene, so a different object under
    // this name means that the new battle is there. The pointer must not be dereferenced after
    // that.
    engine::GameObject* before = &s.object("BattleStateManager");
    s.battle().getComponent<game::PostBattleManager>()->RestartBattle();
    ASSERT_TRUE(s.run.runUntil([&] { return s.engine().find("BattleStateManager") != before; }, 10));
    // The new components start in their first frame, and the menu texts are filled in by then.
    s.run.runFrames(1);
    EXPECT_EQ(s.turn().turnCount, 0);
    EXPECT_EQ(BattleScene::textOf(s.playerMenu().itemButtons[0], 2), "1");
    EXPECT_EQ((*s.state().playerMenuManager.itemQuantities)[0], 1);
    // The carried list keeps what the battle was entered with until a victory writes the counts back.
    EXPECT_EQ(s.state().tempData.tempBattleItemList->at(0).quantity, 2);
}

TEST(BattleMenus, ANewBattleStartsFromTheCarriedCounts) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.moves().ChooseItem(0);
    // Without this the new battle would take the lowered count of 1, just as a restart does; with
    // the counts gone they are built again from the carried list, which still says 2.
    s.state().playerMenuManager.itemQuantities.reset(); // as the end of a battle leaves it
    s.engine().loadScene("CombatTest");
    s.run.runFrames(2);
    EXPECT_EQ(*s.state().playerMenuManager.itemQuantities, (std::vector<int32_t>{2, 1, 0, 0}));
}

TEST(BattleMenus, AMoveOfTheWrongKindInASlotIsReportedAndLeftEmpty) {
    BattleScene s;
    game::MoveTemplates& t = game::moveTemplates(s.engine());
    // Puts a shield where an attack belongs. This has to happen before the scene loads, because
    // the menu takes its moves from this list as it starts.
    s.state().tempData.tempBattleAttackList = std::make_shared<std::vector<const game::MoveTemplate*>>(
        std::vector<const game::MoveTemplate*>{t.load("Shield Skills/Ward")});
    s.loadAndStart();
    EXPECT_EQ(s.playerMenu().playerAttackList[0], nullptr);
    EXPECT_TRUE(s.engine().log().contains("is not an attack"));
    // Choosing the rejected slot must behave like choosing an empty one: no rhythm stage may begin
    // without a move to play.
    s.moves().ChooseAttack(0);
    EXPECT_NE(s.current(), s.battle().m_rhythmState.get());
}

} // namespace
} // namespace battletest
