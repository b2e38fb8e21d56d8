#include "ScratchDir.h"
#include "battle/CombatStateMachine.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/NoteHandler.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The game's own default battle, on the shipped content: the player attacks with the first carried
// attack and taps every note at its perfect moment; the battle must come to a victory with nothing
// reported along the way.
TEST(ShippedBattle, PerfectAttacksWinTheDefaultEncounter) {
    const ScratchDir data("downbeat-shipped-battle");
    engine::EngineConfig config;
    config.dataDir = data.path();
    engine::Engine e(std::make_unique<game::ProcessState>(), config);
    scenes::registerAll(e);
    engine::HeadlessRunner run(e);
    e.loadSceneNow("CombatTest");
    auto battle = [&] { return e.find("BattleStateManager")->getComponent<game::CombatStateMachine>(); };
    auto in = [&](const std::unique_ptr<game::CombatState>& state) {
        return battle()->m_currentState == state.get();
    };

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
        ASSERT_TRUE(run.pressButton("Attack Button"));
        run.runFrames(1);
        ASSERT_TRUE(run.pressButton("Attack 1"));
        run.runFrames(1);
        ++moves;
        const double perfect =
            battle()->rhythmGameControllers->getComponentInChildren<game::NoteGenerator>(true)->missTime /
            2.0;
        std::vector<std::pair<game::NoteHandler*, double>> seen;
        while (in(battle()->m_rhythmState)) {
            game::NoteHandler* fresh = nullptr;
            for (engine::GameObject* o : e.findAllWithTag(game::NoteGenerator::kNoteTag)) {
                auto* note = o->getComponent<game::NoteHandler>();
                if (std::find(seen.begin(), seen.end(), std::make_pair(note, note->shownAt())) == seen.end())
                    fresh = note;
            }
            if (!fresh) {
                run.runFrames(1);
                continue;
            }
            seen.emplace_back(fresh, fresh->shownAt());
            const double when = fresh->shownAt() + perfect;
            while (e.time().time() + run.stepSeconds() < when)
                run.runFrames(1);
            run.tapWorld(fresh->gameObject().worldPosition(), engine::HeadlessRunner::Pointer::Touch,
                         e.time().time() + run.stepSeconds() - when);
            run.runFrames(1);
        }
    }
    EXPECT_TRUE(in(battle()->m_winState)) << "after " << moves << " moves";
    EXPECT_GE(moves, 3) << "the encounter is more than a move or two";
    for (const auto& entry : e.log().entries())
        EXPECT_EQ(entry.level, engine::Log::Level::Info) << entry.message;
}

} // namespace
