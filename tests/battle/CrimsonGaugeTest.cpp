#include "BattleScene.h"

namespace battletest {
namespace {

// The gauge the notes fill is shown when a note changes it, not when the move next strikes.
TEST(CrimsonGauge, ATappedNoteShowsOnTheScreenAndInTheRecordAtOnce) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.press("Attack Button");
    s.press("Attack 1");
    engine::GameObject* shown = nullptr;
    ASSERT_TRUE(s.run.runUntil(
        [&] { return (shown = s.engine().findWithTag(game::NoteGenerator::kNoteTag)); }, 2000));
    const int before = s.turn().currCrimsonGauge;
    s.tapAtAge(*shown->getComponent<game::NoteHandler>(), s.spawner().missTime / 2.0);
    EXPECT_EQ(s.turn().currCrimsonGauge, before + 2);
    EXPECT_EQ(s.player().crimsonGauge, before + 2);
    EXPECT_EQ(s.textOf(s.gui().crimsonGUI, 2), std::to_string(before + 2));
}

// What the last battle's moves left behind is not this battle's gain: a new battle opens on "+0".
TEST(CrimsonGauge, ANewBattleCountsItsGainFromItsOwnStart) {
    BattleScene s(Cast::Game);
    s.turn().prevTurnCrimsonGauge = 40;
    s.loadToPlayerTurn();
    EXPECT_EQ(s.turn().prevTurnCrimsonGauge, s.turn().currCrimsonGauge);
    EXPECT_EQ(s.engine().find("Power Counter")->getComponent<engine::Text>()->text, "+0");
}

} // namespace
} // namespace battletest
