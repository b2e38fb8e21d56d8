#include "battle/BattleScene.h"

namespace battletest {
namespace {

// The game's own default battle, on the shipped content: the player attacks with the first carried
// attack and taps every note at its perfect moment; the battle must come to a victory with nothing
// reported along the way.
TEST(ShippedBattle, PerfectAttacksWinTheDefaultEncounter) {
    BattleScene s(Cast::Shipped);
    s.load();
    engine::Engine& e = s.engine();
    engine::HeadlessRunner& run = s.run;
    auto battle = [&] { return &s.battle(); };
    auto in = [&](const std::unique_ptr<game::CombatState>& state) { return s.inState(state); };

    int moves = 0;
    while (moves < 12) {
        ASSERT_TRUE(run.runUntil(
            [&] {
                return in(battle()->m_playerTurnState) || in(battle()->m_winState) ||
                       in(battle()->m_loseState);
            },
            20000));
        if (!in(battle()->m_playerTurnState))
            break;
        s.press("Attack Button");
        s.press("Attack 1");
        ++moves;
        s.playStage(s.perfect());
    }
    EXPECT_TRUE(in(battle()->m_winState)) << "after " << moves << " moves";
    EXPECT_GE(moves, 3) << "the encounter is more than a move or two";
    for (const auto& entry : e.log().entries())
        EXPECT_EQ(entry.level, engine::Log::Level::Info) << entry.message;
}

} // namespace
} // namespace battletest
