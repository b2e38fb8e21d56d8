/*
 * Renders one note or chord of a tone instrument to stereo samples. Each frequency becomes a group
 * of detuned oscillators, or one plucked string computed in full beforehand; a per-frame loop then
 * sums them with a sub-octave and noise, filters each channel and applies the envelope. Start
 * phases, string bursts and noise draw in turn from one seeded generator, so changing the order of
 * draws changes the sound for a given seed.
 */
#include "ToneVoice.h"

#include "Filter.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

// Band-limited step correction for the saw and square edges.
double polyBlep(double t, double dt) {
    // t is the phase in 0..1 and dt its advance per sample, so only samples within one step of the
    // wrap are altered. The correction climbs from 0 to 1 before the wrap and from -1 to 0 after
    // it, which takes a saw's jump from 1 to -1 through 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Oscillator {
    double phase = 0;
    double modPhase = 0;
    double frequency = 0;
    float gainLeft = 1, gainRight = 1;
};

double oscillate(const Instrument& in, Oscillator& osc, double dt, double fmDepth, Noise& noise) {
    const double t = osc.phase;
    double v = 0;
    switch (in.wave) {
    case Wave::Sine:
        v = std::sin(kTwoPi * t);
        break;
    case Wave::Triangle:
        v = 4.0 * std::abs(t - 0.5) - 1.0;
        break;
    case Wave::Saw:
        v = 2.0 * t - 1.0 - polyBlep(t, dt);
        break;
    case Wave::Square: {
        v = t < in.pulseWidth ? 1.0 : -1.0;
        // The rising edge sits at the wrap; shifting the phase by the pulse width puts the falling
        // edge at 0 for the second correction.
        v += polyBlep(t, dt);
        v -= polyBlep(std::fmod(t + 1.0 - in.pulseWidth, 1.0), dt);
        break;
    }
    case Wave::Noise:
        v = noise.next();
        break;
    case Wave::Fm:
        v = std::sin(kTwoPi * t + fmDepth * std::sin(kTwoPi * osc.modPhase));
        osc.modPhase += dt * in.fmRatio;
        osc.modPhase -= std::floor(osc.modPhase);
        break;
    case Wave::Pluck:
        break;
    }
    osc.phase += dt;
    osc.phase -= std::floor(osc.phase);
    return v;
}

// A plucked string (Karplus-Strong): a noise burst circulating in a delay line one period long.
std::vector<float> pluckString(const Instrument& in, double frequency, size_t frames, Noise& noise) {
    std::vector<float> out(frames);
    const double period = kSampleRate / frequency - 0.5; // the two-tap average delays half a sample
    const size_t burst = static_cast<size_t>(std::ceil(period));
    // The loop is passed once per period, so after pluckDecay seconds the gain is 10^-3, a fall of
    // 60 dB; the averaging damps high partials faster still.
    const double feedback = std::pow(10.0, -3.0 / (in.pluckDecay * frequency));
    const double brightness = std::clamp(0.25 * in.tone, 0.02, 1.0);
    // Smoothing the burst takes energy out of it; this puts it back, so brightness is only colour.
    const double burstGain = std::sqrt(3.0 * (2.0 - brightness) / brightness);
    float smoothed = 0;
    auto past = [&](double back, size_t n) {
        const double pos = static_cast<double>(n) - back;
        // Times before the string's first sample read as silence, so the burst alone fills the
        // first period.
        if (pos < 0)
            return 0.0;
        const size_t i = static_cast<size_t>(pos);
        const double frac = pos - static_cast<double>(i);
        return out[i] * (1.0 - frac) + (i + 1 < n ? out[i + 1] : 0.0f) * frac;
    };
    for (size_t n = 0; n < frames; ++n) {
        double excite = 0;
        if (n < burst) {
            smoothed += static_cast<float>(brightness * (noise.next() - smoothed));
            excite = smoothed * burstGain;
        }
        // At 441 Hz the taps lie 99.5 and 100.5 samples back, and their mean is the true period of
        // 100.
        const double loop = 0.5 * (past(period, n) + past(period + 1.0, n));
        out[n] = static_cast<float>(excite + feedback * loop);
    }
    return out;
}

} // namespace

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// The attack is linear, decay and release are quadratic. The release scales the level reached at
// held, so a note let go halfway through its attack fades from 0.5 instead of jumping to another
// level.
double envelopeLevel(const Envelope& e, double t, double held) {
    auto heldLevel = [&](double u) {
        if (u < e.attack)
            return u / e.attack;
        const double d = (u - e.attack) / e.decay;
        if (d < 1.0)
            return e.sustain + (1.0 - e.sustain) * (1.0 - d) * (1.0 - d);
        return e.sustain;
    };
    if (t < held)
        return heldLevel(t);
    const double r = (t - held) / e.release;
    if (r >= 1.0)
        return 0.0;
    return heldLevel(held) * (1.0 - r) * (1.0 - r);
}

StereoBuffer renderTone(const Instrument& in, const std::vector<double>& frequencies, double velocity,
                        double held, uint32_t seed) {
    // The extra frame reaches the end of the release, where the envelope has run out, so the
    // buffer does not stop on an audible step.
    const size_t frames = static_cast<size_t>(std::ceil((held + in.amp.release) * kSampleRate)) + 1;
    StereoBuffer out(frames);
    Noise noise(seed);

    std::vector<Oscillator> oscillators;
    const double unisonGain = 1.0 / std::sqrt(static_cast<double>(in.unison));
    for (double frequency : frequencies) {
        for (int u = 0; u < in.unison; ++u) {
            Oscillator osc;
            // Positions run from -0.5 to 0.5, so detune is the full width in cents: three voices
            // at 15 give -7.5, 0 and 7.5. The same position sets the pan.
            const double position = in.unison > 1 ? static_cast<double>(u) / (in.unison - 1) - 0.5 : 0.0;
            osc.frequency = frequency * std::pow(2.0, position * in.detune / 1200.0);
            osc.phase = in.unison > 1 ? noise.unit() : 0.0;
            const double pan = 2.0 * position * in.spread;
            const double angle = (pan + 1.0) * M_PI / 4.0;
            // Equal-power panning; the root of two brings a centred voice back to gain 1 on each
            // side before the unison scaling.
            osc.gainLeft = static_cast<float>(std::cos(angle) * M_SQRT2 * unisonGain);
            osc.gainRight = static_cast<float>(std::sin(angle) * M_SQRT2 * unisonGain);
            oscillators.push_back(osc);
        }
    }

    std::vector<std::vector<float>> strings;
    if (in.wave == Wave::Pluck) {
        for (double frequency : frequencies)
            strings.push_back(pluckString(in, frequency, frames, noise));
    }

    Filter filterLeft(in.filter), filterRight(in.filter);
    const double lowest =
        frequencies.empty() ? 261.6 : *std::min_element(frequencies.begin(), frequencies.end());
    // With keyTrack 1, a chord whose lowest note is an octave above 261.6 Hz doubles the cutoff;
    // with 0 the pitch has no effect.
    const double keyed = in.cutoff * std::pow(lowest / 261.6, in.keyTrack);
    std::vector<double> subPhase(frequencies.size(), 0.0);

    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        double semis = in.bend * std::max(0.0, 1.0 - t / in.bendTime);
        if (in.vibratoDepth > 0) {
            const double fadeIn = std::clamp((t - in.vibratoDelay) / 0.25, 0.0, 1.0);
            semis += in.vibratoDepth * fadeIn * std::sin(kTwoPi * in.vibratoRate * t);
        }
        const double pitch = std::pow(2.0, semis / 12.0);
        const double fmDepth = in.fmIndex * std::exp(-t / in.fmDecay);

        double left = 0, right = 0;
        for (Oscillator& osc : oscillators) {
            if (in.wave == Wave::Pluck)
                break;
            const double v = oscillate(in, osc, osc.frequency * pitch / kSampleRate, fmDepth, noise);
            left += v * osc.gainLeft;
            right += v * osc.gainRight;
        }
        for (const auto& string : strings) {
            left += string[n];
            right += string[n];
        }
        double mono = 0;
        for (size_t i = 0; i < frequencies.size(); ++i) {
            if (in.sub > 0) {
                mono += in.sub * std::sin(kTwoPi * subPhase[i]);
                subPhase[i] += 0.5 * frequencies[i] * pitch / kSampleRate;
                subPhase[i] -= std::floor(subPhase[i]);
            }
        }
        if (in.noise > 0)
            mono += in.noise * noise.next();
        left += mono;
        right += mono;

        // Frame 0 counts, so the filters are set before the first sample passes. filterEnv is in
        // octaves: 2 opens at four times the keyed cutoff and decays towards it.
        if (in.filter != FilterType::None && n % 16 == 0) {
            const double cutoff = keyed * std::pow(2.0, in.filterEnv * std::exp(-t / in.filterDecay));
            filterLeft.set(cutoff, in.resonance);
            filterRight.set(cutoff, in.resonance);
        }
        const double level = envelopeLevel(in.amp, t, held) * velocity;
        // The envelope comes after the filter, so whatever the filter still rings with fades out
        // too.
        out.left[n] = static_cast<float>(filterLeft.process(static_cast<float>(left)) * level);
        out.right[n] = static_cast<float>(filterRight.process(static_cast<float>(right)) * level);
    }
    return out;
}

} // namespace synth
