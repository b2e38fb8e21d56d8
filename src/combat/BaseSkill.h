#pragma once

namespace game {

// What every move asks of the rhythm stage.
struct BaseSkill {
    // Notes to hit before the move takes effect.
    int minimumNoteReq = 0;
    // Further chain notes; all of them counted makes the move critical.
    int comboNoteAmount = 0;
};

} // namespace game
