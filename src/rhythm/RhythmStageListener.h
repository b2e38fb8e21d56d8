#pragma once

#include "rhythm/Judgement.h"

namespace game {

// What the rhythm stage tells the battle around it, and the little it asks. The stage itself knows no
// units: what a judged note means for the player and the enemy is decided by the listener.
class RhythmStageListener {
public:
    // A note was judged.
    virtual void noteJudged(const Judgement& judgement) = 0;
    // A player or enemy has no hit points left: the stage is cut short.
    virtual bool unitDown() = 0;
    // The critical move the stage earned is being played.
    virtual bool criticalUnderway() = 0;
    // The critical sequence has built up: the critical strike is due.
    virtual void criticalStrike() = 0;
    // The stage was cut short: what the move had queued is dropped.
    virtual void stageCancelled() = 0;
    // The stage is over; true when the battle took the turn back (the stage is then closed).
    virtual bool stageEnded() = 0;

protected:
    ~RhythmStageListener() = default;
};

} // namespace game
