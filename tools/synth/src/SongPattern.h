#pragma once

#include "Score.h"

#include <nlohmann/json.hpp>
#include <string>

namespace synth {

// Turns a song pattern (tempo, instruments, parts of step lines, sections, arrangement) into a
// Score. A pattern reads like this:
//
//   "tempo": 128, "beatsPerBar": 4, "stepsPerBeat": 4, "swing": 0.1,
//   "instruments": { "kick": { "voice": "kick", "gain": 0.9 }, "bass": { "wave": "saw", ... } },
//   "parts": { "groove": { "kick": "X... x... X... x...", "bass": "A1 - . A2 ..." } },
//   "sections": { "verse": { "bars": 8, "parts": ["groove", "melody+5", "pad*0.6"] } },
//   "arrangement": ["intro", "verse", "verse", "chorus"]
//
// A part's line repeats until its section is full; "name+N" / "name-N" play a part N semitones
// higher / lower and "name*G" scales its loudness.
Score readSongPattern(const nlohmann::json& pattern, const std::string& source);
Score readSongPatternFile(const std::string& path);

} // namespace synth
