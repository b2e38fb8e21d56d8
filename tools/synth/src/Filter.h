#pragma once

#include "Instrument.h"

namespace synth {

// State-variable filter (trapezoidal integration): stays stable while the cutoff sweeps.
class Filter {
public:
    Filter(FilterType type = FilterType::Lowpass) : type_(type) {}

    // resonance 0..0.95; cutoff is clamped below the Nyquist frequency.
    void set(double cutoff, double resonance);
    float process(float input);

private:
    FilterType type_;
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 2;
    double ic1_ = 0, ic2_ = 0;
};

} // namespace synth
