#pragma once

#include "engine/Component.h"

#include <string>

namespace game {

class CombatStateMachine;
class NoteGenerator;
struct BaseSkill;

// Hands the player's chosen attack, shield or spell to the rhythm stage: the move's note counts, then
// the move banner, the player's engage animation, the battle song, and the stage switched on; and takes
// the turn back when the stage ends. On the battle object; the rhythm state calls it.
class RhythmTransitionManager : public engine::Component {
public:
    static constexpr double kBannerSeconds = 1.5;
    static constexpr double kSongFadeSeconds = 0.7;
    // Draw layer of the move banner: above the rest of the battle screen.
    static constexpr int kBannerLayer = 50;

    CombatStateMachine* combatFSM = nullptr;
    // Set in the scene.
    NoteGenerator* noteGenerator = nullptr;

    // The move's minimum and combo notes go to the spawner; the stage's counts start from 0.
    void HandleRhythmNotes();
    // The hand-off sequence, run on the battle object.
    engine::Routine RhythmTransition();
    // The stage is over: the battle goes on to the enemy's turn, the next enemy or the win, and the
    // stage is closed.
    void RhythmStageEnded();

protected:
    void onStart() override;

private:
    // The chosen move's record and name, by the kind of move chosen; nullptr when the slot is empty.
    const BaseSkill* chosenSkill(std::string* name) const;
    void showMoveBanner();
};

} // namespace game
