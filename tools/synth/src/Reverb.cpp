/*
 * Sums a parallel bank of feedback combs and runs the sum through all-passes in series, once per
 * channel. Both channels are fed the same mono input, so the stereo image comes from their
 * different line lengths and the width blend. The delay lines belong to the object and are not
 * cleared between calls, so a second process() call starts with the first one's ring-out.
 */
#include "Reverb.h"

#include <array>

namespace synth {

namespace {
constexpr std::array<size_t, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllpassLengths{556, 441, 341, 225};
constexpr size_t kStereoOffset = 23;
constexpr float kInputGain = 0.015f;
} // namespace

// With room in 0..1 the feedback stays within 0.7..0.98, below 1, so the combs die away.
Reverb::Reverb(double room, double damp, double width)
    : feedback_(static_cast<float>(0.7 + 0.28 * room)), damp_(static_cast<float>(0.4 * damp)),
      width_(static_cast<float>(width)) {
    for (size_t length : kCombLengths) {
        combsLeft_.push_back({std::vector<float>(length), 0, 0});
        combsRight_.push_back({std::vector<float>(length + kStereoOffset), 0, 0});
    }
    for (size_t length : kAllpassLengths) {
        allpassesLeft_.push_back({std::vector<float>(length), 0});
        allpassesRight_.push_back({std::vector<float>(length + kStereoOffset), 0});
    }
}

float Reverb::runChannel(std::vector<Comb>& combs, std::vector<Allpass>& allpasses, float input) {
    float out = 0;
    for (Comb& c : combs) {
        // Reading the slot before overwriting it makes the delay exactly the line's length.
        const float delayed = c.line[c.pos];
        c.store = delayed * (1.0f - damp_) + c.store * damp_;
        c.line[c.pos] = input + c.store * feedback_;
        c.pos = (c.pos + 1) % c.line.size();
        out += delayed;
    }
    for (Allpass& a : allpasses) {
        const float delayed = a.line[a.pos];
        // This must store the incoming `out` before the next line replaces it.
        a.line[a.pos] = out + delayed * 0.5f;
        out = delayed - out;
        a.pos = (a.pos + 1) % a.line.size();
    }
    return out;
}

StereoBuffer Reverb::process(const StereoBuffer& send) {
    StereoBuffer wet(send.frames());
    // Width 1 gives 1 and 0, fully separate channels; width 0 gives 0.5 and 0.5, the same signal
    // on both.
    const float same = 0.5f + 0.5f * width_;
    const float cross = 0.5f - 0.5f * width_;
    for (size_t n = 0; n < send.frames(); ++n) {
        const float input = (send.left[n] + send.right[n]) * kInputGain;
        const float l = runChannel(combsLeft_, allpassesLeft_, input);
        const float r = runChannel(combsRight_, allpassesRight_, input);
        wet.left[n] = l * same + r * cross;
        wet.right[n] = r * same + l * cross;
    }
    return wet;
}

} // namespace synth
