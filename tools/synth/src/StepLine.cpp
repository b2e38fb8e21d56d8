/*
 * Turns the text of one track line into a list of steps, reading left to right without going back.
 * A cursor carries the position through the reading helpers: an optional length prefix comes
 * first, then one token per loop pass, and a hit collects its suffixes before it is stored.
 * Stretching works last, on the finished list. A malformed line ends in a ContentError naming
 * place and column, whereas the separate name lookup reports failure as -1.
 */
#include "StepLine.h"

#include "ContentError.h"

#include <cctype>

namespace synth {

namespace {

// Semitones above C. Only capitals count, which leaves lower-case b free to mean a flat; -1 marks
// a character that starts no note.
int pitchClass(char letter) {
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return -1;
    }
}

// Keeps references, so both strings must outlive the cursor. At the end peek() gives '\0', which
// stops the digit, accidental and suffix loops, but take() does not check, so callers peek first.
class Cursor {
public:
    Cursor(const std::string& line, const std::string& place) : line_(line), place_(place) {}

    bool done() const { return pos_ >= line_.size(); }
    char peek() const { return done() ? '\0' : line_[pos_]; }
    char take() { return line_[pos_++]; }
    [[noreturn]] void fail(const std::string& problem) const {
        throw ContentError(place_ + ": " + problem + " at column " + std::to_string(pos_ + 1) + " of \"" +
                           line_ + "\"");
    }

    // A note name at the cursor: letter, accidentals, one octave digit.
    int note() {
        // The caller must have checked that a note letter is next, because a -1 here would go
        // unnoticed into the sum. Bb2 gives 12 * 3 + 11 - 1 = 46.
        const int pc = pitchClass(take());
        int offset = 0;
        while (peek() == '#' || peek() == 'b')
            offset += take() == '#' ? 1 : -1;
        if (!std::isdigit(static_cast<unsigned char>(peek())))
            fail("a note needs an octave digit");
        const int octave = take() - '0';
        return 12 * (octave + 1) + pc + offset;
    }

    void skipSpace() {
        while (!done() && std::isspace(static_cast<unsigned char>(peek())))
            ++pos_;
    }

private:
    const std::string& line_;
    const std::string& place_;
    size_t pos_ = 0;
};

// Suffixes may come in any order; the last loudness mark wins, so X_ ends at 0.5.
void readSuffixes(Cursor& cursor, Step& step) {
    for (;;) {
        switch (cursor.peek()) {
        case '!':
            step.beat = true;
            break;
        case '^':
            step.velocity = 1.0f;
            break;
        case '_':
            step.velocity = 0.5f;
            break;
        default:
            return;
        }
        cursor.take();
    }
}

// Stretches every token of `steps` over `span` grid steps.
std::vector<Step> stretch(const std::vector<Step>& steps, int span) {
    std::vector<Step> out;
    for (const Step& step : steps) {
        out.push_back(step);
        // The filler keeps the default beat flag and empty pitches, so a stretched hit strikes and
        // marks its beat once: /4 C4 becomes a hit and three holds.
        Step filler;
        filler.kind = step.kind == Step::Kind::Rest ? Step::Kind::Rest : Step::Kind::Hold;
        out.insert(out.end(), static_cast<size_t>(span - 1), filler);
    }
    return out;
}

int readSpan(Cursor& cursor) {
    cursor.skipSpace();
    if (cursor.peek() != '/')
        return 1;
    cursor.take();
    int span = 0;
    // Stopping at 1000 keeps a long run of digits from overflowing; such a value then fails the
    // range check, as does a / without digits, which leaves 0.
    while (std::isdigit(static_cast<unsigned char>(cursor.peek())) && span < 1000)
        span = span * 10 + (cursor.take() - '0');
    if (span < 1 || span > 64)
        cursor.fail("a step length /N needs N from 1 to 64");
    return span;
}

} // namespace

int noteNumber(const std::string& name) {
    if (name.empty() || pitchClass(name[0]) < 0)
        return -1;
    size_t pos = 1;
    int offset = 0;
    while (pos < name.size() && (name[pos] == '#' || name[pos] == 'b'))
        offset += name[pos++] == '#' ? 1 : -1;
    if (pos + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[pos])))
        return -1;
    return 12 * (name[pos] - '0' + 1) + pitchClass(name[0]) + offset;
}

std::vector<Step> parseStepLine(const std::string& line, const std::string& place) {
    std::vector<Step> steps;
    Cursor cursor(line, place);
    const int span = readSpan(cursor);
    while (!cursor.done()) {
        const char c = cursor.peek();
        if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
            cursor.take();
            continue;
        }
        Step step;
        if (c == '.' || c == '-') {
            cursor.take();
            step.kind = c == '.' ? Step::Kind::Rest : Step::Kind::Hold;
            steps.push_back(step);
            continue;
        }
        step.kind = Step::Kind::Hit;
        if (c == 'x' || c == 'X' || c == 'o') {
            cursor.take();
            step.velocity = c == 'X' ? 1.0f : c == 'o' ? 0.5f : 0.8f;
        } else if (pitchClass(c) >= 0) {
            step.pitches.push_back(cursor.note());
        } else if (c == '[') {
            cursor.take();
            for (cursor.skipSpace(); cursor.peek() != ']'; cursor.skipSpace()) {
                // At the end of the line peek() is not ], so an unclosed chord ends up here too.
                if (cursor.done() || pitchClass(cursor.peek()) < 0)
                    cursor.fail("a chord holds note names and ends with ]");
                step.pitches.push_back(cursor.note());
            }
            cursor.take();
            if (step.pitches.empty())
                cursor.fail("an empty chord");
        } else {
            cursor.fail(std::string("unknown step '") + c + "'");
        }
        readSuffixes(cursor, step);
        steps.push_back(step);
    }
    return span == 1 ? steps : stretch(steps, span);
}

} // namespace synth
