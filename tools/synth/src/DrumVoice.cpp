/*
 * Builds one drum hit from oscillators, noise and filters. The voice kind is switched on three
 * times: for the length, for the filter settings and for the formula run on each frame, so a new
 * kind has to be considered in all three. Phase, noise and filter state carry over from frame to
 * frame, so frames must be computed in order. The seed fixes the noise, so equal arguments give an
 * equal hit.
 */
#include "DrumVoice.h"

#include "Filter.h"
#include "Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

// Six detuned square waves: the metallic ring under hats and cymbals.
class Metal {
public:
    // Increments are cycles per output sample: at tune 1 the lowest square runs at 310 Hz and the
    // highest at about 826 Hz.
    explicit Metal(double tune) {
        static constexpr std::array<double, 6> ratios{1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};
        for (size_t i = 0; i < ratios.size(); ++i)
            increments_[i] = 310.0 * tune * ratios[i] / kSampleRate;
    }
    double next() {
        double sum = 0;
        for (size_t i = 0; i < phases_.size(); ++i) {
            phases_[i] += increments_[i];
            // Keeps the phase within one cycle, which the half-cycle test on the next line relies
            // on.
            phases_[i] -= std::floor(phases_[i]);
            sum += phases_[i] < 0.5 ? 1.0 : -1.0;
        }
        return sum / 6.0;
    }

private:
    std::array<double, 6> phases_{};
    std::array<double, 6> increments_{};
};

// Falls to about 37% after `seconds`, which must be above zero.
double decayCurve(double t, double seconds) {
    return std::exp(-t / seconds);
}

// Fades the last few milliseconds so that a cut-off tail never clicks.
void fadeEnd(StereoBuffer& out) {
    // The loop counts back from the last frame, which gets gain 0. A buffer shorter than 220
    // frames is faded over its whole length, and an empty one is left alone.
    const size_t fade = std::min<size_t>(out.frames(), 220);
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / fade;
        out.left[out.frames() - 1 - i] *= g;
        out.right[out.frames() - 1 - i] *= g;
    }
}

} // namespace

StereoBuffer renderDrum(const Instrument& in, double frequency, double velocity, uint32_t seed) {
    // Semitones to a frequency factor: 12 gives 2.0 and -12 gives 0.5.
    const double tune = std::pow(2.0, in.tune / 12.0);
    const double d = in.drumDecay;
    Noise noise(seed);
    double length = 0.3;
    // Each length is a few times the voice's main decay time in the frame loop, so the tail is
    // faint but not silent at the cut. A kick with d = 1 stops at exp(-0.6 / 0.16), about 0.024 of
    // its start, and fadeEnd takes out the rest.
    switch (in.kind) {
    case VoiceKind::Kick:
        length = 0.6 * d;
        break;
    case VoiceKind::Snare:
        length = 0.45 * d;
        break;
    case VoiceKind::Hat:
        length = 0.12 * d;
        break;
    case VoiceKind::OpenHat:
        length = 0.8 * d;
        break;
    case VoiceKind::Clap:
        length = 0.5 * d;
        break;
    case VoiceKind::Rim:
        length = 0.12 * d;
        break;
    case VoiceKind::Tom:
        length = 0.7 * d;
        break;
    case VoiceKind::Shaker:
        length = 0.15 * d;
        break;
    case VoiceKind::Crash:
        length = 2.5 * d;
        break;
    // A tone is not a drum: it keeps the 0.3 seconds and comes out silent.
    case VoiceKind::Tone:
        break;
    }
    const size_t frames = static_cast<size_t>(length * kSampleRate);
    StereoBuffer out(frames);

    Filter bright(FilterType::Highpass), body(FilterType::Bandpass);
    Metal metal(tune * in.tone);
    double phase = 0;
    // A kind that filters in the frame loop needs its cutoff set here. With its initial zero
    // coefficients the highpass would pass its input unchanged and the bandpass would return
    // silence.
    switch (in.kind) {
    case VoiceKind::Snare:
        bright.set(1800 * in.tone, 0.1);
        break;
    case VoiceKind::Hat:
    case VoiceKind::OpenHat:
        bright.set(7000 * in.tone, 0.2);
        break;
    case VoiceKind::Crash:
        bright.set(4500 * in.tone, 0.1);
        break;
    case VoiceKind::Clap:
        body.set(1100 * tune * in.tone, 0.45);
        break;
    case VoiceKind::Shaker:
        body.set(6500 * in.tone, 0.3);
        break;
    case VoiceKind::Rim:
        body.set(1700 * tune, 0.6);
        break;
    default:
        break;
    }

    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        double v = 0;
        switch (in.kind) {
        case VoiceKind::Kick: {
            // A sine whose pitch drops fast from a punchy start to the body, plus a short click.
            const double f = tune * (48.0 + 112.0 * decayCurve(t, 0.035));
            // Phase is summed step by step because the pitch moves; sin(2 pi f t) with a changing
            // f would bend the pitch wrongly.
            phase += f / kSampleRate;
            const double thump = std::sin(kTwoPi * phase) * decayCurve(t, 0.16 * d);
            const double click = noise.next() * decayCurve(t, 0.003) * 0.35 * in.tone;
            // Soft clipping, divided by tanh(1.2) so that an input of 1 still gives 1.
            v = std::tanh(1.2 * (thump + click)) / std::tanh(1.2);
            break;
        }
        case VoiceKind::Snare: {
            const double f = tune * (180.0 + 60.0 * decayCurve(t, 0.02));
            phase += f / kSampleRate;
            const double drum = std::sin(kTwoPi * phase) * decayCurve(t, 0.06 * d) * 0.55;
            const double wires = bright.process(noise.next()) * decayCurve(t, 0.13 * d) * 0.9;
            v = drum + wires;
            break;
        }
        case VoiceKind::Hat:
        case VoiceKind::OpenHat: {
            const double seconds = (in.kind == VoiceKind::Hat ? 0.035 : 0.25) * d;
            v = 2.5 * bright.process(0.55 * noise.next() + 0.6 * metal.next()) * decayCurve(t, seconds);
            break;
        }
        case VoiceKind::Crash:
            v = bright.process(0.7 * noise.next() + 0.4 * metal.next()) * decayCurve(t, 0.7 * d);
            break;
        case VoiceKind::Clap: {
            // Three quick bursts and a short room tail: several hands not quite together.
            const double burst = t < 0.033 ? decayCurve(std::fmod(t, 0.011), 0.004) : 0.0;
            const double tail = t >= 0.022 ? decayCurve(t - 0.022, 0.09 * d) : 0.0;
            v = body.process(noise.next()) * std::max(burst, tail) * 5.0;
            break;
        }
        case VoiceKind::Rim: {
            phase += 820.0 * tune / kSampleRate;
            v = (0.6 * std::sin(kTwoPi * phase) + body.process(noise.next())) * decayCurve(t, 0.018 * d);
            break;
        }
        case VoiceKind::Tom: {
            // A given frequency replaces the tuned 110 Hz entirely, so `tune` has no effect then.
            // The pitch starts at 1.5 times the base and settles onto it.
            const double base = frequency > 0 ? frequency : 110.0 * tune;
            phase += base * (1.0 + 0.5 * decayCurve(t, 0.05)) / kSampleRate;
            v = std::sin(kTwoPi * phase) * decayCurve(t, 0.2 * d) + noise.next() * decayCurve(t, 0.004) * 0.2;
            break;
        }
        case VoiceKind::Shaker: {
            // A linear 8 ms fade-in gives a soft onset: the level factor is 0.5 at 4 ms.
            const double rise = std::min(1.0, t / 0.008);
            v = body.process(noise.next()) * rise * decayCurve(t, 0.04 * d) * 3.0;
            break;
        }
        case VoiceKind::Tone:
            break;
        }
        // Both channels get the same value, so the hit is mono.
        out.left[n] = out.right[n] = static_cast<float>(v * velocity);
    }
    fadeEnd(out);
    return out;
}

} // namespace synth
