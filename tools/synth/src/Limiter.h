#pragma once

#include "StereoBuffer.h"

namespace synth {

// Holds peaks under a ceiling with a short look-ahead, so that loud hits are turned down smoothly
// instead of clipped. For a looping song the gain wraps around, so the loop seam stays clean.
void limit(StereoBuffer& buffer, float ceiling, bool wraps);

// Scales the whole buffer so its loudness (RMS over both channels, above the bass) is `decibels`
// below full scale.
void normalizeLoudness(StereoBuffer& buffer, double decibels);

// Scales the whole buffer so its highest peak is `peak`.
void normalizePeak(StereoBuffer& buffer, float peak);

} // namespace synth
