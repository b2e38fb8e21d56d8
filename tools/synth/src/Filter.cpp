/*
 * Turns cutoff and resonance into coefficients, then filters one sample at a time.
 */
#include "Filter.h"

#include "StereoBuffer.h"

#include <algorithm>
#include <cmath>

namespace synth {

void Filter::set(double cutoff, double resonance) {
    // The upper clamp keeps the tangent finite and positive.
    const double fc = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(M_PI * fc / kSampleRate);
    // Damping runs from 2 down to 0.1, never reaching zero.
    k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float Filter::process(float input) {
    if (type_ == FilterType::None)
        return input;
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Only process() changes this state, so set() may be called between samples.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (type_) {
    case FilterType::Lowpass:
        return static_cast<float>(v2);
    case FilterType::Bandpass:
        // Scaling by k_ holds the gain at the cutoff to 1 whatever the resonance.
        return static_cast<float>(v1 * k_);
    case FilterType::Highpass:
        return static_cast<float>(input - k_ * v1 - v2);
    case FilterType::None:
        break;
    }
    return input;
}

} // namespace synth
