#pragma once

#include "StereoBuffer.h"

#include <vector>

namespace synth {

// A room: eight damped comb filters and four all-passes per channel, the right channel slightly
// longer than the left for width.
class Reverb {
public:
    // room 0..1 (size of the space), damp 0..1 (how dull its walls are), width 0..1.
    Reverb(double room, double damp, double width);
    // Returns the wet signal of `send`.
    StereoBuffer process(const StereoBuffer& send);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };
    float runChannel(std::vector<Comb>& combs, std::vector<Allpass>& allpasses, float input);

    std::vector<Comb> combsLeft_, combsRight_;
    std::vector<Allpass> allpassesLeft_, allpassesRight_;
    float feedback_, damp_, width_;
};

} // namespace synth
