#pragma once

#include "engine/Component.h"

namespace game {

// Runs the rhythm stage of each player move.
class NoteGenerator : public engine::Component {
public:
    // Notes of the current move: its minimum plus its combo notes.
    int numberOfNotes = 0;
};

} // namespace game
