#pragma once

#include "StereoBuffer.h"

namespace synth {

// A ping-pong echo: each repeat alternates sides and comes back a little darker and quieter.
class EchoDelay {
public:
    // seconds between repeats; feedback 0..0.95; tone 0..1 (1 keeps the repeats bright).
    EchoDelay(double seconds, double feedback, double tone);
    StereoBuffer process(const StereoBuffer& send) const;

private:
    size_t length_;
    float feedback_, tone_;
};

} // namespace synth
