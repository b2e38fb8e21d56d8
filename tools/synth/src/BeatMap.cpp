/*
 * Picks the beat notes out of a score, refuses those that break a beat rule, and turns the times
 * into text. The notes must come in ascending time, as each is compared only with the last beat
 * accepted. The first broken rule throws, so a partial list is never returned.
 */
#include "BeatMap.h"

#include "ContentError.h"

#include <charconv>
#include <cmath>

namespace synth {

namespace {

std::string seconds(double t) {
    char text[32];
    // to_chars ignores the locale and adds no terminating zero, hence the end pointer. 1.5 becomes
    // 1.5000.
    const auto result = std::to_chars(text, text + sizeof text, t, std::chars_format::fixed, 4);
    return std::string(text, result.ptr);
}

} // namespace

std::vector<double> beatTimes(const Score& score) {
    std::vector<double> beats;
    for (const NoteEvent& note : score.notes) {
        if (!note.beat)
            continue;
        const Instrument& in = score.instruments[note.instrument];
        const std::string where =
            score.source + ": the beat at " + seconds(note.time) + " s (" + in.name + ")";
        if (in.kind == VoiceKind::Tone && in.amp.attack > kSharpestOnset)
            throw ContentError(where + " is on an instrument whose attack of " + seconds(in.amp.attack) +
                               " s is too soft to be heard as a beat");
        if (note.velocity < kQuietestBeat)
            throw ContentError(where + " is on a ghost note");
        if (note.time < kFirstBeatEarliest)
            throw ContentError(where + " comes before " + seconds(kFirstBeatEarliest) + " s");
        // Has to precede the gap check: notes at 2.0 and 2.0004 s are one beat, not two beats too
        // close.
        if (!beats.empty() && note.time - beats.back() < 0.001)
            continue; // struck together with the beat before
        if (!beats.empty() && note.time - beats.back() < score.minBeatGap)
            throw ContentError(where + " follows the previous beat after only " +
                               seconds(note.time - beats.back()) + " s; beats must be " +
                               seconds(score.minBeatGap) + " s apart");
        beats.push_back(note.time);
    }
    if (beats.empty())
        throw ContentError(score.source + ": no note is marked as a beat");
    return beats;
}

std::string formatBeatMap(const std::vector<double>& beats) {
    std::string text;
    for (double t : beats)
        text += seconds(t) + "\n";
    return text;
}

} // namespace synth
