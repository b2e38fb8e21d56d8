/*
 * Reads a layered sound effect from JSON and renders it to a trimmed buffer. Each strike of a
 * layer is rendered separately, panned into a dry mix and, if its instrument has reverb, into one
 * send for the shared room. The result is scaled to its peak before the search for its end, so the
 * silence threshold applies to the final level.
 */
#include "SoundEffect.h"

#include "ContentError.h"
#include "DrumVoice.h"
#include "FieldReader.h"
#include "Limiter.h"
#include "Reverb.h"
#include "SongRenderer.h"
#include "StepLine.h"
#include "ToneVoice.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double kRingOut = 1.5;   // longest the room may ring after the last layer
constexpr float kSilence = 0.003f; // the sound ends once it stays below this level
constexpr double kEndFade = 0.01;

// Accepts a note name or a number in Hz. The 10..20000 range applies only to numbers.
double frequencyField(FieldReader& f, const std::string& field, double fallback) {
    const nlohmann::json* v = f.value(field);
    if (!v)
        return fallback;
    if (v->is_string()) {
        const int note = noteNumber(v->get<std::string>());
        if (note < 0)
            f.fail(field, "\"" + v->get<std::string>() + "\" is not a note name");
        return midiToHz(note);
    }
    return f.number(field, fallback, 10, 20000);
}

} // namespace

SoundEffect readSoundEffect(const nlohmann::json& pattern, const std::string& source) {
    SoundEffect effect;
    effect.source = source;
    FieldReader top(pattern, source);
    effect.peak = top.number("peak", effect.peak, 0.05, 0.98);
    readRoom(top, effect.room);
    const auto& layers = top.requiredValue("layers");
    if (!layers.is_array() || layers.empty())
        top.fail("layers", "expected a list of layers");
    for (size_t i = 0; i < layers.size(); ++i) {
        FieldReader f(layers[i], top.placeOf("layers") + "[" + std::to_string(i) + "]");
        EffectLayer layer;
        layer.instrument = readInstrument(f, "layer " + std::to_string(i));
        layer.at = f.number("at", layer.at, 0, 10);
        layer.length = f.number("length", layer.length, 0.001, 10);
        layer.from = frequencyField(f, "from", layer.from);
        // The fallback is the `from` just read, so a layer without "to" holds its pitch; "from"
        // has to be read first.
        layer.to = frequencyField(f, "to", layer.from);
        layer.repeat = f.integer("repeat", layer.repeat, 1, 64);
        layer.every = f.number("every", layer.every, 0.001, 10);
        layer.step = f.number("step", layer.step, -24, 24);
        layer.fade = f.number("fade", layer.fade, 0, 2);
        f.finish();
        effect.layers.push_back(layer);
    }
    top.finish();
    return effect;
}

SoundEffect readSoundEffectFile(const std::string& path) {
    return readSoundEffect(readJsonFile(path), path);
}

StereoBuffer renderSoundEffect(const SoundEffect& effect) {
    double end = 0;
    // Allows 3 s after the last strike's hold. Three strikes 0.05 s apart, held 0.06 s, end at
    // 3.16 s, and the room's 1.5 s makes the buffer 4.66 s.
    for (const EffectLayer& layer : effect.layers)
        end = std::max(end, layer.at + (layer.repeat - 1) * layer.every + layer.length + 3.0);
    const size_t frames = frameAt(end + kRingOut);
    StereoBuffer dry(frames), roomSend(frames);
    uint32_t seed = 1;
    for (const EffectLayer& layer : effect.layers) {
        Instrument in = layer.instrument;
        // The sweep is expressed as a bend relative to `to`, replacing the instrument's own: 880
        // to 1320 Hz gives about -7 semitones.
        in.bend = 12.0 * std::log2(layer.from / layer.to);
        in.bendTime = layer.length;
        const double angle = (in.pan + 1.0) * M_PI / 4.0;
        const float left = static_cast<float>(std::cos(angle) * M_SQRT2 * in.gain);
        const float right = static_cast<float>(std::sin(angle) * M_SQRT2 * in.gain);
        double loudness = 1.0;
        // Strike k is shifted by k times `step` and scaled by `fade` to the power k. With a step
        // of 7, the second strike's frequency is about 1.498 times the first's. The seed runs on
        // across layers, so no two strikes share one.
        for (int k = 0; k < layer.repeat; ++k, loudness *= layer.fade) {
            const double shift = std::pow(2.0, layer.step * k / 12.0);
            const StereoBuffer sound =
                in.kind == VoiceKind::Tone
                    ? renderTone(in, {layer.to * shift}, loudness, layer.length, seed++)
                    : renderDrum(in, layer.from * shift, loudness, seed++);
            const size_t at = frameAt(layer.at + k * layer.every);
            dry.mix(sound, at, left, right);
            if (in.reverb > 0)
                roomSend.mix(sound, at, left * in.reverb, right * in.reverb);
        }
    }
    dry.mix(Reverb(effect.room.room, effect.room.damp, effect.room.width).process(roomSend), 0, 1.0f, 1.0f);
    normalizePeak(dry, static_cast<float>(effect.peak));

    size_t last = 0;
    // The whole buffer is scanned, so a quiet gap between strikes does not end the sound early. If
    // nothing exceeds the threshold, `last` stays 0 and a very short buffer remains.
    for (size_t n = 0; n < frames; ++n) {
        if (std::max(std::abs(dry.left[n]), std::abs(dry.right[n])) > kSilence)
            last = n;
    }
    const size_t fade = frameAt(kEndFade);
    // Keeping `fade` frames after the last loud one puts the fade on the quiet remainder, unless
    // the buffer ends sooner.
    dry.resize(std::min(frames, last + fade + 1));
    for (size_t i = 0; i < std::min(fade, dry.frames()); ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        dry.left[dry.frames() - 1 - i] *= g;
        dry.right[dry.frames() - 1 - i] *= g;
    }
    return dry;
}

} // namespace synth
