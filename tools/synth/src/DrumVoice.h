#pragma once

#include "Instrument.h"
#include "StereoBuffer.h"

#include <cstdint>

namespace synth {

// One hit of a drum instrument. `frequency` tunes a tom (0 = its own pitch); the other drums
// take their pitch from the instrument's `tune`. Mix gain and pan are not applied.
StereoBuffer renderDrum(const Instrument& instrument, double frequency, double velocity, uint32_t seed);

} // namespace synth
