#pragma once

#include <string>
#include <vector>

namespace synth {

// One grid step of a track line.
struct Step {
    enum class Kind { Rest, Hold, Hit };
    Kind kind = Kind::Rest;
    std::vector<int> pitches; // MIDI note numbers; empty for a drum hit
    float velocity = 0.8f;
    bool beat = false; // this hit becomes a line of the beat map
};

// The step notation of a track line, one token per grid step:
//   .  rest (ends a held note)      -  hold the previous note one more step
//   x  drum hit   X  accented hit   o  soft (ghost) hit
//   C4 F#3 Bb2    a note            [A3 C4 E4]  a chord
// A hit may be followed by ! (it is a beat of the beat map), ^ (accent) or _ (soft).
// Spaces and | (bar lines, for the reader) are ignored. A line may start with /N: then every
// token lasts N grid steps (a note is held through them, a rest rests), so "/4 C4 E4 G4 C5" is four
// quarter notes on a grid of sixteenths.
std::vector<Step> parseStepLine(const std::string& line, const std::string& place);

// MIDI note number of a name such as "C4" (60) or "Bb2"; -1 when it is not a note name.
int noteNumber(const std::string& name);

} // namespace synth
