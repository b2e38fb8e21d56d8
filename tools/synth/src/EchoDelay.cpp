/*
 * Runs a send signal through two crossed circular delay lines and returns only the echoes, cut at
 * the send's length.
 */
#include "EchoDelay.h"

#include <algorithm>
#include <vector>

namespace synth {

// At least one frame of delay keeps the line index and its modulo valid. Tone maps to 0.05 to
// 0.95, so the smoothing never stops entirely.
EchoDelay::EchoDelay(double seconds, double feedback, double tone)
    : length_(std::max<size_t>(1, static_cast<size_t>(seconds * kSampleRate))),
      feedback_(static_cast<float>(feedback)), tone_(static_cast<float>(0.05 + 0.9 * tone)) {}

StereoBuffer EchoDelay::process(const StereoBuffer& send) const {
    StereoBuffer wet(send.frames());
    std::vector<float> lineLeft(length_), lineRight(length_);
    float darkLeft = 0, darkRight = 0;
    size_t pos = 0;
    for (size_t n = 0; n < send.frames(); ++n) {
        // Reading before overwriting the slot yields what was stored length_ frames ago.
        const float outLeft = lineLeft[pos];
        const float outRight = lineRight[pos];
        // Each side's low-pass takes the opposite output, which makes the repeats swap sides.
        darkLeft += tone_ * (outRight - darkLeft);
        darkRight += tone_ * (outLeft - darkRight);
        // The input enters on the left; the right hears it one repeat later.
        lineLeft[pos] = 0.5f * (send.left[n] + send.right[n]) + feedback_ * darkLeft;
        lineRight[pos] = feedback_ * darkRight;
        wet.left[n] = outLeft;
        wet.right[n] = outRight;
        pos = (pos + 1) % length_;
    }
    return wet;
}

} // namespace synth
