#pragma once

#include "Instrument.h"
#include "StereoBuffer.h"

#include <cstdint>
#include <vector>

namespace synth {

// Level of an attack-decay-sustain-release envelope `t` seconds into a note held for `held` seconds.
double envelopeLevel(const Envelope& envelope, double t, double held);

// One note (or chord) of a tone instrument, held for `held` seconds and then released. The result
// starts at the note's onset and ends when the release has died away; mix gain and pan are not applied.
StereoBuffer renderTone(const Instrument& instrument, const std::vector<double>& frequencies, double velocity,
                        double held, uint32_t seed);

double midiToHz(double note);

} // namespace synth
