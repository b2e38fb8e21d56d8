/*
 * Renders a score to audio in two stages: mixSong builds the raw mix and renderSong masters it.
 * Every note goes to a dry buffer and, by its instrument's amounts, to room and echo sends. Echoes
 * are computed first because they feed the room as well as the mix. The ring-out of a looping song
 * is then added back onto its start.
 */
#include "SongRenderer.h"

#include "DrumVoice.h"
#include "EchoDelay.h"
#include "Limiter.h"
#include "Reverb.h"
#include "ToneVoice.h"

#include <cmath>

namespace synth {

namespace {

// How long the room and the echoes may ring past the end of a looping song before it folds back.
constexpr double kFoldSeconds = 8.0;
constexpr float kCeiling = 0.89f; // leaves room for the codec, whose decoded peaks overshoot a little

// A tone sounds all the note's pitches for its held length; a drum takes only the first pitch, or
// 0 when there is none, and ignores the length.
StereoBuffer renderNote(const Instrument& in, const NoteEvent& note, uint32_t seed) {
    if (in.kind == VoiceKind::Tone) {
        // A pitchless hit ("x") on a tone instrument, such as a noise riser, sounds at middle C.
        std::vector<double> frequencies;
        for (int p : note.pitches)
            frequencies.push_back(midiToHz(p));
        if (frequencies.empty())
            frequencies.push_back(midiToHz(60));
        return renderTone(in, frequencies, note.velocity, note.length, seed);
    }
    const double frequency = note.pitches.empty() ? 0.0 : midiToHz(note.pitches.front());
    return renderDrum(in, frequency, note.velocity, seed);
}

// Equal-power panning scaled so the centre leaves the level alone: position 0 gives 1 and 1, while
// -1 gives about 1.414 and 0.
void pan(double position, float& left, float& right) {
    const double angle = (position + 1.0) * M_PI / 4.0;
    left = static_cast<float>(std::cos(angle) * M_SQRT2);
    right = static_cast<float>(std::sin(angle) * M_SQRT2);
}

// A gentle high-pass below hearing keeps the waveform centred on zero. It runs before the ring-out
// is folded back, so a looping song's seam stays seamless.
void removeOffset(StereoBuffer& buffer) {
    const float pole = static_cast<float>(std::exp(-2.0 * M_PI * 8.0 / kSampleRate));
    for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
        float previousIn = 0, previousOut = 0;
        for (float& v : *channel) {
            // `v` is overwritten below, so the filter keeps the untouched input in previousIn for
            // the next sample.
            const float out = v - previousIn + pole * previousOut;
            previousIn = v;
            previousOut = out;
            v = out;
        }
    }
}

void addInto(StereoBuffer& target, const StereoBuffer& source, float gain) {
    target.mix(source, 0, gain, gain);
}

} // namespace

size_t frameAt(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

size_t songFrames(const Score& score, bool loops) {
    // The two parts are rounded separately, just as mixSong sizes its working buffer, so both
    // agree to the frame.
    return frameAt(score.length) + (loops ? 0 : frameAt(score.tail));
}

StereoBuffer mixSong(const Score& score, bool loops) {
    const size_t frames = songFrames(score, loops);
    const size_t working = frameAt(score.length) + frameAt(loops ? kFoldSeconds : score.tail);
    StereoBuffer dry(working), roomSend(working), echoSend(working);

    for (size_t i = 0; i < score.notes.size(); ++i) {
        const NoteEvent& note = score.notes[i];
        const Instrument& in = score.instruments[note.instrument];
        // The seed depends only on the note's position in the score, so rendering the same score
        // again uses the same seeds.
        const StereoBuffer sound = renderNote(in, note, static_cast<uint32_t>(i + 1));
        float left, right;
        pan(in.pan, left, right);
        const float gain = static_cast<float>(in.gain);
        const size_t at = frameAt(note.time);
        dry.mix(sound, at, gain * left, gain * right);
        if (in.reverb > 0)
            roomSend.mix(sound, at, gain * left * in.reverb, gain * right * in.reverb);
        if (in.delay > 0)
            echoSend.mix(sound, at, gain * left * in.delay, gain * right * in.delay);
    }

    const StereoBuffer echoes =
        EchoDelay(score.echo.seconds, score.echo.feedback, score.echo.tone).process(echoSend);
    addInto(dry, echoes, 1.0f);
    addInto(roomSend, echoes, 0.5f);
    addInto(dry, Reverb(score.room.room, score.room.damp, score.room.width).process(roomSend), 1.0f);

    removeOffset(dry);

    StereoBuffer song(frames);
    for (size_t n = 0; n < working; ++n) {
        // The modulo wraps as often as needed: a 3 s loop has 11 s of working audio, which is laid
        // over itself almost four times. A looping song must have at least one frame, or this
        // divides by zero.
        const size_t target = loops ? n % frames : n;
        if (target < frames) {
            song.left[target] += dry.left[n];
            song.right[target] += dry.right[n];
        }
    }
    return song;
}

StereoBuffer renderSong(const Score& score, bool loops) {
    StereoBuffer song = mixSong(score, loops);
    const size_t frames = song.frames();
    // Loudness comes before limiting, since the gain it applies can move peaks past the ceiling.
    normalizeLoudness(song, score.loudness);
    limit(song, kCeiling, loops);
    if (!loops) {
        const size_t fade = std::min(frames, frameAt(0.4));
        for (size_t i = 0; i < fade; ++i) {
            // Counted back from the end, so the very last frame gets 0. Loops skip the fade
            // because their end runs straight into their start.
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            song.left[frames - 1 - i] *= g;
            song.right[frames - 1 - i] *= g;
        }
    }
    return song;
}

} // namespace synth
