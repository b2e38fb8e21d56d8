/*
 * Fills an Instrument from a JSON object, field by field, through a FieldReader. Absent fields
 * keep a default, while wrong types, unknown choices and out-of-range numbers throw a
 * ContentError. The ranges here are what lets the rendering code divide by times and scales
 * without checking them again.
 */
#include "Instrument.h"

#include "FieldReader.h"

#include <map>

namespace synth {

namespace {

// Looks up a text field in a table of allowed names. An empty string counts as absent and gives
// the fallback.
template <typename Enum>
Enum choice(FieldReader& fields, const std::string& field, Enum fallback,
            const std::map<std::string, Enum>& names) {
    const std::string given = fields.text(field, "");
    if (given.empty())
        return fallback;
    const auto found = names.find(given);
    if (found == names.end()) {
        std::string known;
        // The map is sorted, so the message lists the names alphabetically.
        for (const auto& [name, unused] : names)
            known += (known.empty() ? "" : ", ") + name;
        // fail() does not return, so `found` is valid below.
        fields.fail(field, "\"" + given + "\" is not one of " + known);
    }
    return found->second;
}

} // namespace

// Tone and drum fields are read whatever the voice is, so a kick that sets "cutoff" is not
// reported as having an unknown field.
Instrument readInstrument(FieldReader& f, const std::string& name) {
    Instrument in;
    in.name = name;
    // The fallbacks given to choice() override the initialisers in the struct, so a changed
    // default for an enum field must be changed here too.
    in.kind = choice<VoiceKind>(f, "voice", VoiceKind::Tone,
                                {{"tone", VoiceKind::Tone},
                                 {"kick", VoiceKind::Kick},
                                 {"snare", VoiceKind::Snare},
                                 {"hat", VoiceKind::Hat},
                                 {"openhat", VoiceKind::OpenHat},
                                 {"clap", VoiceKind::Clap},
                                 {"rim", VoiceKind::Rim},
                                 {"tom", VoiceKind::Tom},
                                 {"shaker", VoiceKind::Shaker},
                                 {"crash", VoiceKind::Crash}});
    in.wave = choice<Wave>(f, "wave", Wave::Saw,
                           {{"sine", Wave::Sine},
                            {"triangle", Wave::Triangle},
                            {"saw", Wave::Saw},
                            {"square", Wave::Square},
                            {"noise", Wave::Noise},
                            {"fm", Wave::Fm},
                            {"pluck", Wave::Pluck}});
    // Number fields pass their current value as the fallback, so their defaults live in the struct
    // alone. These limits keep the square wave from becoming a constant level.
    in.pulseWidth = f.number("pulseWidth", in.pulseWidth, 0.05, 0.95);
    in.unison = f.integer("unison", in.unison, 1, 9);
    in.detune = f.number("detune", in.detune, 0, 100);
    in.spread = f.number("spread", in.spread, 0, 1);
    in.sub = f.number("sub", in.sub, 0, 2);
    in.noise = f.number("noise", in.noise, 0, 2);
    // Attack, decay and release have minimums above zero, while sustain may be 0 for a sound that
    // dies away while held.
    in.amp.attack = f.number("attack", in.amp.attack, 0.001, 10);
    in.amp.decay = f.number("decay", in.amp.decay, 0.001, 20);
    in.amp.sustain = f.number("sustain", in.amp.sustain, 0, 1);
    in.amp.release = f.number("release", in.amp.release, 0.005, 10);
    in.filter = choice<FilterType>(f, "filter", FilterType::None,
                                   {{"none", FilterType::None},
                                    {"lowpass", FilterType::Lowpass},
                                    {"highpass", FilterType::Highpass},
                                    {"bandpass", FilterType::Bandpass}});
    in.cutoff = f.number("cutoff", in.cutoff, 20, 20000);
    // The upper limit matches the clamp in Filter::set, so no accepted value is altered there.
    in.resonance = f.number("resonance", in.resonance, 0, 0.95);
    // In octaves, so 8 multiplies the cutoff by 256 and a negative value starts it below its
    // resting point.
    in.filterEnv = f.number("filterEnv", in.filterEnv, -8, 8);
    in.filterDecay = f.number("filterDecay", in.filterDecay, 0.001, 20);
    in.keyTrack = f.number("keyTrack", in.keyTrack, 0, 1);
    in.vibratoRate = f.number("vibratoRate", in.vibratoRate, 0, 30);
    in.vibratoDepth = f.number("vibratoDepth", in.vibratoDepth, 0, 12);
    in.vibratoDelay = f.number("vibratoDelay", in.vibratoDelay, 0, 10);
    in.bend = f.number("bend", in.bend, -48, 48);
    in.bendTime = f.number("bendTime", in.bendTime, 0.001, 10);
    in.fmRatio = f.number("fmRatio", in.fmRatio, 0.1, 20);
    in.fmIndex = f.number("fmIndex", in.fmIndex, 0, 20);
    in.fmDecay = f.number("fmDecay", in.fmDecay, 0.001, 60);
    in.pluckDecay = f.number("pluckDecay", in.pluckDecay, 0.05, 20);
    in.gate = f.number("gate", in.gate, 0.05, 1);
    // Two octaves either way: renderDrum turns this into a factor from 0.25 to 4.
    in.tune = f.number("tune", in.tune, -24, 24);
    // renderDrum multiplies its decay times by this and then divides by them, so it must stay
    // above zero.
    in.drumDecay = f.number("drumDecay", in.drumDecay, 0.1, 10);
    // At 4 a hat asks for a 28000 Hz highpass, which Filter::set limits to 0.45 of the sample
    // rate.
    in.tone = f.number("tone", in.tone, 0.1, 4);
    in.gain = f.number("gain", in.gain, 0, 4);
    in.pan = f.number("pan", in.pan, -1, 1);
    in.reverb = f.number("reverb", in.reverb, 0, 1);
    in.delay = f.number("delay", in.delay, 0, 1);
    in.transpose = f.integer("transpose", in.transpose, -48, 48);
    in.arp = f.integer("arp", in.arp, 0, 64);
    in.arpOrder =
        choice<ArpOrder>(f, "arpOrder", ArpOrder::Up,
                         {{"up", ArpOrder::Up}, {"down", ArpOrder::Down}, {"updown", ArpOrder::UpDown}});
    in.beats = f.flag("beats", in.beats);
    return in;
}

} // namespace synth
