#pragma once

#include "Instrument.h"
#include "Score.h"
#include "StereoBuffer.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace synth {

// One layer of a sound effect: an instrument struck once (or a few times in a row), with an
// optional pitch sweep from `from` to `to` over its length.
struct EffectLayer {
    Instrument instrument;
    double at = 0;       // seconds from the start of the effect
    double length = 0.1; // seconds held before the release
    double from = 440;   // Hz at the start
    double to = 440;     // Hz at the end of `length`
    int repeat = 1;      // strikes
    double every = 0.1;  // seconds between strikes
    double step = 0;     // semitones each strike is higher than the one before
    double fade = 1;     // each strike's loudness relative to the one before
};

// A short sound: layers mixed into one room, scaled to a peak level, trimmed after it dies away.
//
//   { "peak": 0.8, "room": { "size": 0.4 },
//     "layers": [ { "wave": "square", "from": 880, "to": 1320, "length": 0.06, "decay": 0.05,
//                   "sustain": 0.2, "repeat": 3, "every": 0.05, "step": 7 } ] }
struct SoundEffect {
    std::string source;
    double peak = 0.8;
    RoomSettings room;
    std::vector<EffectLayer> layers;
};

SoundEffect readSoundEffect(const nlohmann::json& pattern, const std::string& source);
SoundEffect readSoundEffectFile(const std::string& path);
StereoBuffer renderSoundEffect(const SoundEffect& effect);

} // namespace synth
