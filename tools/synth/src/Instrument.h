#pragma once

#include <string>

namespace synth {

class FieldReader;

enum class VoiceKind { Tone, Kick, Snare, Hat, OpenHat, Clap, Rim, Tom, Shaker, Crash };
enum class Wave { Sine, Triangle, Saw, Square, Noise, Fm, Pluck };
enum class FilterType { None, Lowpass, Highpass, Bandpass };
enum class ArpOrder { Up, Down, UpDown };

struct Envelope {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 0.7;
    double release = 0.1;
};

// How one track sounds: a tone voice (oscillators, filter, envelopes) or one of the drum voices.
struct Instrument {
    std::string name;
    VoiceKind kind = VoiceKind::Tone;

    // Tone voice.
    Wave wave = Wave::Saw;
    double pulseWidth = 0.5; // square wave duty cycle
    int unison = 1;          // stacked oscillators per note
    double detune = 0.0;     // cents between the outermost unison oscillators
    double spread = 0.0;     // stereo width of the unison oscillators, 0..1
    double sub = 0.0;        // level of a sine one octave below
    double noise = 0.0;      // level of white noise mixed in
    Envelope amp;
    FilterType filter = FilterType::None;
    double cutoff = 18000.0;  // Hz
    double resonance = 0.0;   // 0..0.95
    double filterEnv = 0.0;   // octaves the cutoff opens at the note's start, decaying away
    double filterDecay = 0.3; // seconds
    double keyTrack = 0.0;    // 1 = cutoff follows the pitch fully
    double vibratoRate = 5.0;
    double vibratoDepth = 0.0; // semitones
    double vibratoDelay = 0.2; // seconds before vibrato sets in
    double bend = 0.0;         // semitones the pitch starts away from the note, sliding in
    double bendTime = 0.05;
    double fmRatio = 2.0; // modulator frequency over carrier frequency
    double fmIndex = 0.0;
    double fmDecay = 0.5;    // seconds for the modulation depth to fall by e
    double pluckDecay = 1.5; // seconds for a plucked string to fall by 60 dB
    double gate = 1.0;       // fraction of the written length that is held

    // Drum voices.
    double tune = 0.0;      // semitones
    double drumDecay = 1.0; // scale of the voice's own decay
    double tone = 1.0;      // brightness scale

    // Mix.
    double gain = 0.5;
    double pan = 0.0;
    double reverb = 0.0; // send levels
    double delay = 0.0;

    // Sequencing.
    int transpose = 0;
    int arp = 0; // when above 0, chords are broken into notes this many steps apart
    ArpOrder arpOrder = ArpOrder::Up;
    bool beats = false; // every hit of this instrument is a beat of the beat map
};

// Reads the instrument fields of an object; the caller checks for unknown fields.
Instrument readInstrument(FieldReader& fields, const std::string& name);

} // namespace synth
