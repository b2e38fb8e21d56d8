/*
 * Measures the step across a clip's loop point and the largest steps beside it, for joins() to
 * compare.
 */
#include "LoopSeam.h"

#include <algorithm>
#include <cmath>

namespace synth {

LoopSeam LoopSeam::of(const StereoBuffer& clip) {
    LoopSeam seam;
    const size_t n = clip.frames();
    // A clip under 34 frames leaves both values at 0, so joins() is true.
    if (n < 2 * kReach + 2)
        return seam;
    for (const std::vector<float>* channel : {&clip.left, &clip.right}) {
        const std::vector<float>& v = *channel;
        seam.jump = std::max(seam.jump, static_cast<double>(std::abs(v[0] - v[n - 1])));
        for (size_t i = 0; i < kReach; ++i) {
            // Maxima span both channels, so one channel's jump may be matched by the other's step.
            seam.localStep = std::max({seam.localStep, static_cast<double>(std::abs(v[i + 1] - v[i])),
                                       static_cast<double>(std::abs(v[n - 1 - i] - v[n - 2 - i]))});
        }
    }
    return seam;
}

} // namespace synth
