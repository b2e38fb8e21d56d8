/*
 * Follows the way from a finished battle to the map and checks that the node's cutscene plays
 * after a win and is skipped after a quit. The cutscene and its flag are put in the turn record
 * before the battle loads. Afterwards the test steps through the scenes, tapping the dialogue on,
 * until the map opens.
 */
#include "BattleScene.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "world/CutsceneHandler.h"
#include "world/CutsceneSequence.h"

namespace battletest {
namespace {

// The node's cutscene after its battle: one line that starts song 2, then the map.
std::shared_ptr<const game::CutsceneSequence> afterTheBattle() {
    auto cutscene = std::make_shared<game::CutsceneSequence>();
    cutscene->sceneToTransition = "Overworld";
    game::CutsceneSequence::CharacterDialogue line;
    line.dialogue = "We won.";
    line.changeSong = true;
    line.newSongIndex = 2;
    cutscene->dialogueList = {line};
    cutscene->characterCGData = {std::make_shared<game::CharacterCg>(game::CharacterCg{"Tester", {}})};
    return cutscene;
}

TEST(PostBattleCutscene, AWonBattlePlaysTheNodesCutsceneOnTheWayToTheMapAndAQuitGoesStraightThere) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "quit");
        BattleScene s(Cast::Game);
        const auto cutscene = afterTheBattle();
        // Set for both cases, so the way the battle ends is the only difference between them.
        s.turn().playCutsceneAfter = true;
        s.turn().postBattleCutscene = cutscene;
        s.turn().activeEnemyList = {{"Brute", 2, 0, 0, 0, 0, 0}};
        s.loadToPlayerTurn();
        if (win) {
            s.enemy().currHP = 0;
            s.battle().ChangeState(*s.battle().m_winState);
            // The victory screen needs about two seconds before its button can be pressed.
            s.run.runSeconds(2.1);
            ASSERT_TRUE(s.run.pressButton("Victory Continue"));
        } else {
            s.battle().ChangeState(*s.battle().m_retreatMenuState);
            ASSERT_TRUE(s.run.pressButton("Retreat Quit"));
        }

        bool sawCutscene = false;
        ASSERT_TRUE(s.run.runUntil(
            [&] {
                // The flag limits these checks to the first frame of the cutscene, which is when
                // its opening song must already be current.
                if (s.engine().activeSceneName() == "Cutscene" && !sawCutscene) {
                    sawCutscene = true;
                    EXPECT_EQ(s.state().cutsceneHandler.currentCutscene, cutscene);
                    EXPECT_EQ(s.engine()
                                  .find("MusicManager")
                                  ->getComponent<game::MusicManagerScript>()
                                  ->currentSong,
                              2)
                        << "the cutscene's first song plays as it opens";
                }
                // Taps are tried on each frame but only while the handler accepts them. The
                // handler is looked up anew because it exists only in the cutscene scene.
                if (auto* handler = s.engine().find("CutsceneHandler");
                    handler && handler->getComponent<game::CutsceneHandler>()->tapEnabled())
                    s.run.pressButton("Tap Area");
                return s.engine().activeSceneName() == "Overworld";
            },
            1200));
        // Reaching the map is not enough: a quit must never have passed through the cutscene.
        EXPECT_EQ(sawCutscene, win);
    }
}

} // namespace
} // namespace battletest
