#pragma once

namespace game {

// The rhythm stage's counts, shared by the spawner, the notes and the rhythm hand-off.
struct NoteGeneratorValues {
    // Choose the stage's notes on the next frame.
    bool startSpawn = false;
    // The move's minimum notes and its further combo notes.
    int minNoteReq = 0;
    int comboNoteNo = 0;
    // Counted notes toward the minimum, then toward the combo.
    int prerequisiteNoteCount = 0;
    int comboNoteCount = 0;
};

} // namespace game
