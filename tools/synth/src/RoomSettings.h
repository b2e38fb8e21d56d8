#pragma once

namespace synth {

class FieldReader;

// The room a song or a sound effect rings in (see Reverb).
struct RoomSettings {
    double room = 0.6;
    double damp = 0.5;
    double width = 1.0;
};

// Reads the optional "room" object of a pattern ({"size", "damp", "width"}, each 0..1) over `room`.
void readRoom(FieldReader& pattern, RoomSettings& room);

} // namespace synth
