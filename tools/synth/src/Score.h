#pragma once

#include "Instrument.h"
#include "RoomSettings.h"

#include <string>
#include <vector>

namespace synth {

// One note, chord or drum hit as it will sound.
struct NoteEvent {
    double time = 0;   // seconds from the start of the song
    double length = 0; // seconds held before the release
    std::vector<int> pitches;
    float velocity = 0.8f;
    bool beat = false; // a line of the beat map
    size_t instrument = 0;
};

struct EchoSettings {
    double seconds = 0.35;
    double feedback = 0.3;
    double tone = 0.5;
};

// A whole song, ready to render: its instruments and every note in time order.
struct Score {
    std::string source; // the pattern file, for diagnostics
    double tempo = 120;
    double length = 0;        // seconds; a looping song starts over exactly here
    double loudness = 16;     // dB below full scale
    double tail = 2.0;        // seconds of ring-out after the last bar, when the song does not loop
    double minBeatGap = 0.25; // closest two beats may be, in seconds
    RoomSettings room;
    EchoSettings echo;
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> notes;
};

} // namespace synth
