/*
 * Flattens a nested JSON song pattern into one time-ordered list of notes. Instruments are read
 * first, then parts, sections and the arrangement, because each stage looks up names that the one
 * before it defined. Walking the arrangement, addLine repeats each instrument's step line over a
 * section and turns hits into NoteEvents, with Grid converting step numbers to seconds. Positions
 * stay whole steps counted from the start of the song until that conversion, so rounding does not
 * build up from section to section.
 */
#include "SongPattern.h"

#include "ContentError.h"
#include "FieldReader.h"
#include "StepLine.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace synth {

namespace {

// A part as a section plays it: `transpose` is in semitones, and `gain` multiplies each step's
// velocity.
struct PartUse {
    std::string part;
    int transpose = 0;
    double gain = 1.0;
};

// "lead", "lead+5", "lead-12", "pad*0.6", "lead+7*0.5".
PartUse readPartUse(const std::string& text, const std::string& place) {
    // In "lead+7*0.5" the first operator is at 4 and the next at 6, so "7" is read as the
    // transpose, then "0.5" as the gain. Repeated shifts add up, while a later gain replaces an
    // earlier one. A sign after "*" counts as a new operator and leaves an empty number, so
    // "lead*-1" is refused.
    PartUse use;
    size_t end = text.find_first_of("+-*");
    use.part = text.substr(0, end);
    try {
        while (end != std::string::npos) {
            const char op = text[end];
            const size_t next = text.find_first_of("+-*", end + 1);
            const std::string number =
                text.substr(end + 1, next == std::string::npos ? next : next - end - 1);
            size_t used = 0;
            if (op == '*')
                use.gain = std::stod(number, &used);
            else
                use.transpose += (op == '+' ? 1 : -1) * std::stoi(number, &used);
            // std::stoi and std::stod stop quietly at the first character they cannot use;
            // comparing lengths turns "5x" into an error.
            if (used != number.size())
                throw std::invalid_argument(number);
            end = next;
        }
    } catch (const std::exception&) {
        throw ContentError(place + ": \"" + text + "\" is not a part name with an optional +N, -N or *G");
    }
    return use;
}

using Part = std::map<std::string, std::vector<Step>>; // instrument name -> steps

// Swing delays odd steps by a fraction of a step. At 120 beats per minute and 4 steps per beat a
// step lasts 0.125 s, so with swing 0.1 step 1 falls at 0.1375 s while step 2 stays at 0.25 s. The
// reader caps swing at 0.5, so a late step never reaches the next one. `step` must count from the
// start of the song, as its parity decides the delay.
struct Grid {
    double stepSeconds;
    int stepsPerBar;
    double swing;
    double timeOf(long step) const {
        const double swung = step % 2 == 1 ? swing : 0.0;
        return (static_cast<double>(step) + swung) * stepSeconds;
    }
};

// Returns one cycle of the arpeggio, which the caller repeats. UpDown leaves out both end notes on
// the way back so that they do not sound twice in a row: 60, 64, 67 becomes 60, 64, 67, 64. Two
// pitches already alternate and need nothing added.
std::vector<int> orderedForArp(std::vector<int> pitches, ArpOrder order) {
    std::sort(pitches.begin(), pitches.end());
    if (order == ArpOrder::Down)
        std::reverse(pitches.begin(), pitches.end());
    if (order == ArpOrder::UpDown && pitches.size() > 2) {
        for (size_t i = pitches.size() - 2; i > 0; --i)
            pitches.push_back(pitches[i]);
    }
    return pitches;
}

// Adds the notes of one instrument's line, played over a whole section.
void addLine(Score& score, size_t instrumentIndex, const std::vector<Step>& line, const PartUse& use,
             long firstStep, long sectionSteps, const Grid& grid) {
    // The line must not be empty, since its size is a divisor below; readSongPattern refuses empty
    // lines before they get here.
    const Instrument& in = score.instruments[instrumentIndex];
    for (long s = 0; s < sectionSteps; ++s) {
        const Step& step = line[static_cast<size_t>(s) % line.size()];
        if (step.kind != Step::Kind::Hit)
            continue;
        // Holds are followed across the line's repeat, so holds at the start of a line prolong a
        // hit at its end, but never past the section. The outer loop still visits the held steps
        // and skips them as they are not hits.
        long held = 1;
        while (s + held < sectionSteps &&
               line[static_cast<size_t>(s + held) % line.size()].kind == Step::Kind::Hold)
            ++held;
        std::vector<int> pitches = step.pitches;
        for (int& p : pitches)
            p += use.transpose + in.transpose;
        // A part gain above 1 cannot lift the velocity past full.
        const float velocity = static_cast<float>(std::min(1.0, step.velocity * use.gain));
        const long start = firstStep + s;
        if (in.arp > 0 && pitches.size() > 1) {
            const std::vector<int> cycle = orderedForArp(pitches, in.arpOrder);
            // One note starts every `in.arp` steps, and the last is cut to what remains: 5 held
            // steps with an arp of 2 give notes of 2, 2 and 1 steps.
            for (long k = 0; k * in.arp < held; ++k) {
                NoteEvent note;
                note.time = grid.timeOf(start + k * in.arp);
                const long steps = std::min<long>(in.arp, held - k * in.arp);
                // Length is the difference of two swung times, so a note from an even step to an
                // odd one lasts longer than one from odd to even. The gate then scales it.
                note.length = (grid.timeOf(start + k * in.arp + steps) - note.time) * in.gate;
                note.pitches = {cycle[static_cast<size_t>(k) % cycle.size()]};
                note.velocity = velocity;
                // Only the first note of the run may mark a beat, so one written hit gives at most
                // one line of the beat map.
                note.beat = k == 0 && (step.beat || in.beats);
                note.instrument = instrumentIndex;
                score.notes.push_back(note);
            }
            continue;
        }
        NoteEvent note;
        note.time = grid.timeOf(start);
        note.length = (grid.timeOf(start + held) - note.time) * in.gate;
        note.pitches = pitches;
        note.velocity = velocity;
        note.beat = step.beat || in.beats;
        note.instrument = instrumentIndex;
        score.notes.push_back(note);
    }
}

} // namespace

// Throws a ContentError on the first fault that it finds itself. A part's fit is checked only
// where a section uses it, so an unused part of odd length passes.
Score readSongPattern(const nlohmann::json& pattern, const std::string& source) {
    Score score;
    score.source = source;
    FieldReader song(pattern, source);
    score.tempo = song.requiredNumber("tempo", 40, 240);
    const int beatsPerBar = song.integer("beatsPerBar", 4, 1, 16);
    const int stepsPerBeat = song.integer("stepsPerBeat", 4, 1, 12);
    const double swing = song.number("swing", 0.0, 0.0, 0.5);
    score.loudness = song.number("loudness", score.loudness, 6, 40);
    score.tail = song.number("tail", score.tail, 0.1, 10);
    score.minBeatGap = song.number("minBeatGap", score.minBeatGap, 0.05, 4);
    const Grid grid{60.0 / score.tempo / stepsPerBeat, beatsPerBar * stepsPerBeat, swing};

    readRoom(song, score.room);
    if (const auto* echo = song.value("echo")) {
        FieldReader f(*echo, song.placeOf("echo"));
        // Echo time is written in beats and stored in seconds: 0.75 beats at tempo 120 is 0.375 s.
        // Without an "echo" object the default in seconds stands, whatever the tempo.
        score.echo.seconds = f.number("beats", 0.75, 0.0625, 8) * 60.0 / score.tempo;
        score.echo.feedback = f.number("feedback", score.echo.feedback, 0, 0.9);
        score.echo.tone = f.number("tone", score.echo.tone, 0, 1);
        f.finish();
    }

    std::map<std::string, size_t> instrumentIndex;
    const auto& instruments = song.requiredValue("instruments");
    if (!instruments.is_object() || instruments.empty())
        song.fail("instruments", "expected an object of named instruments");
    for (const auto& [name, object] : instruments.items()) {
        FieldReader f(object, song.placeOf("instruments") + "." + name);
        score.instruments.push_back(readInstrument(f, name));
        f.finish();
        // Notes refer to instruments by this index, so the order of score.instruments must not
        // change afterwards.
        instrumentIndex[name] = score.instruments.size() - 1;
    }

    std::map<std::string, Part> parts;
    const auto& partsJson = song.requiredValue("parts");
    if (!partsJson.is_object())
        song.fail("parts", "expected an object of named parts");
    for (const auto& [name, lines] : partsJson.items()) {
        const std::string place = song.placeOf("parts") + "." + name;
        if (!lines.is_object())
            throw ContentError(place + ": expected an object of instrument lines");
        Part part;
        for (const auto& [instrument, line] : lines.items()) {
            const std::string linePlace = place + "." + instrument;
            if (!instrumentIndex.count(instrument))
                throw ContentError(linePlace + ": no instrument of that name");
            if (!line.is_string())
                throw ContentError(linePlace + ": expected a step line");
            part[instrument] = parseStepLine(line.get<std::string>(), linePlace);
            if (part[instrument].empty())
                throw ContentError(linePlace + ": an empty line");
        }
        parts[name] = std::move(part);
    }

    struct Section {
        int bars;
        std::vector<PartUse> uses;
    };
    std::map<std::string, Section> sections;
    const auto& sectionsJson = song.requiredValue("sections");
    if (!sectionsJson.is_object())
        song.fail("sections", "expected an object of named sections");
    for (const auto& [name, object] : sectionsJson.items()) {
        FieldReader f(object, song.placeOf("sections") + "." + name);
        // The fallback of 0 lies outside the allowed 1..256, so it can only mean that the field is
        // absent.
        Section section{f.integer("bars", 0, 1, 256), {}};
        if (section.bars == 0)
            f.fail("bars", "missing");
        const auto& uses = f.requiredValue("parts");
        if (!uses.is_array())
            f.fail("parts", "expected a list of part names");
        for (const auto& use : uses) {
            if (!use.is_string())
                f.fail("parts", "expected a list of part names");
            PartUse parsed = readPartUse(use.get<std::string>(), f.placeOf("parts"));
            const auto found = parts.find(parsed.part);
            if (found == parts.end())
                f.fail("parts", "no part named \"" + parsed.part + "\"");
            const long sectionSteps = static_cast<long>(section.bars) * grid.stepsPerBar;
            for (const auto& [instrument, line] : found->second) {
                // A line must repeat a whole number of times: 2 bars of 16 steps take lines of 8,
                // 16 or 32 steps, but not 12, nor 64, which is longer than the section.
                if (sectionSteps % static_cast<long>(line.size()) != 0)
                    f.fail("parts", "part \"" + parsed.part + "\" line " + instrument + " has " +
                                        std::to_string(line.size()) + " steps, which do not fill " +
                                        std::to_string(section.bars) + " bars of " +
                                        std::to_string(grid.stepsPerBar) + " steps");
            }
            section.uses.push_back(parsed);
        }
        f.finish();
        sections[name] = std::move(section);
    }

    const auto& arrangement = song.requiredValue("arrangement");
    if (!arrangement.is_array() || arrangement.empty())
        song.fail("arrangement", "expected a list of section names");
    long step = 0;
    for (const auto& entry : arrangement) {
        if (!entry.is_string() || !sections.count(entry.get<std::string>()))
            song.fail("arrangement", entry.dump() + " is not a section");
        // The check above has proved the name exists; operator[] would otherwise add an empty
        // section.
        const Section& section = sections[entry.get<std::string>()];
        const long sectionSteps = static_cast<long>(section.bars) * grid.stepsPerBar;
        for (const PartUse& use : section.uses) {
            for (const auto& [instrument, line] : parts[use.part])
                addLine(score, instrumentIndex[instrument], line, use, step, sectionSteps, grid);
        }
        // Parts of one section all start at the same step; only the section as a whole moves the
        // song on.
        step += sectionSteps;
    }
    song.finish();
    // Length counts unswung steps, so a looping song's period is not affected by swing.
    score.length = static_cast<double>(step) * grid.stepSeconds;
    // Notes were added line by line, so they are out of order until here. Stability matters
    // because mixSong derives each note's seed from its position; notes struck together must keep
    // a fixed order for the render to repeat.
    std::stable_sort(score.notes.begin(), score.notes.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.time < b.time; });
    return score;
}

Score readSongPatternFile(const std::string& path) {
    return readSongPattern(readJsonFile(path), path);
}

} // namespace synth
