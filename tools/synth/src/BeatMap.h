#pragma once

#include "Score.h"

#include <string>
#include <vector>

namespace synth {

// The earliest a beat may fall. A note is shown ahead of its beat by half its lifetime; a beat too
// close to the start of the song would have to be shown before the song begins. Beats in the opening
// bars keep a looping song's notes coming as it starts over.
constexpr double kFirstBeatEarliest = 1.0;
// A beat must be a sharp sound: a tone whose attack is slower than this is not heard "on" the beat.
constexpr double kSharpestOnset = 0.02;
constexpr float kQuietestBeat = 0.6f; // a soft "o" or "_" note is too quiet to be a beat

// The song's beat map: the onset times of its beat notes, ascending. Two beat notes struck
// together make one beat. A ContentError names the song and the offending beat when a beat is
// too early, too close to the one before, too quiet or on a slow attack.
std::vector<double> beatTimes(const Score& score);

// One hit time in seconds per line, each line ending in a line feed, '.' as decimal separator.
std::string formatBeatMap(const std::vector<double>& beats);

} // namespace synth
