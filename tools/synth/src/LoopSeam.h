#pragma once

#include "StereoBuffer.h"

namespace synth {

// Where a looping clip's last sample meets its first. The jump there is a click unless it is no larger
// than the song's own sample-to-sample steps on either side of the seam.
struct LoopSeam {
    // Samples looked at on each side of the seam: well under a millisecond, so the "local" step is the
    // song's motion right there, not its loudest moment nearby.
    static constexpr size_t kReach = 16;

    double jump = 0;      // largest |last - first| of the two channels
    double localStep = 0; // largest step within kReach samples either side, the seam itself left out

    static LoopSeam of(const StereoBuffer& clip);
    bool joins() const { return jump <= localStep; }
};

} // namespace synth
