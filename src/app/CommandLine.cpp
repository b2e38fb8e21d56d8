/*
 * Turns the argument list into an Options value by way of one table, in which each option carries
 * its name, its help and a function that writes into Options and returns an error text. parse()
 * looks every argument up there, uses the entry's value text to decide whether the next argument
 * belongs to it, and gives up at the first error. usage() prints from the same table, so an option
 * added there is both parsed and listed in the help.
 */
#include "app/CommandLine.h"

#include "engine/DecimalNumber.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>
#include <string_view>
#include <vector>

namespace game {

namespace {

// How an option changes the options: an error message when the value is wrong, else "".
using Apply = std::function<std::string(Options&, const std::string& value)>;

// One option: its name, what its value looks like ("" for a flag; in brackets when it may be left
// out), a line of help, and what it does.
struct Spec {
    std::string_view name;
    // Also steers parse(): empty means the next argument is not consumed, a leading '[' that the
    // value may be missing, and other text that a missing value is an error.
    std::string_view value;
    std::string_view help;
    Apply apply;
};

// An option without a value: present means on.
Apply turnOn(bool Options::*flag) {
    // The pointer to member is captured by value, because the lambda sits in the static table long
    // after this call has returned.
    return [flag](Options& o, const std::string&) {
        o.*flag = true;
        return std::string();
    };
}

// An option whose value is kept as written.
template <class Field> Apply keep(Field Options::*field) {
    return [field](Options& o, const std::string& v) {
        o.*field = v;
        return std::string();
    };
}

// A file or folder, kept as written; an empty one would silently mean the current folder.
template <class Field> Apply path(Field Options::*field) {
    return [field](Options& o, const std::string& v) {
        if (v.empty())
            return std::string("the path is empty");
        o.*field = v;
        return std::string();
    };
}

// Writes `out` only on success. Zero passes; a negative number does not, and neither does NaN,
// which the comparison with 0.0 alone would let through.
std::string number(const std::string& text, double& out) {
    const auto value = engine::parseDouble(text);
    if (!value || !std::isfinite(*value) || *value < 0.0)
        return "'" + text + "' is not a number of seconds";
    out = *value;
    return "";
}

const std::vector<Spec>& specs() {
    // Built on the first call and then shared. parse() keeps pointers to its entries, which stay
    // valid because the vector is static and const.
    static const std::vector<Spec> table{
        {"--headless", "", "run without a window or sound device, at a fixed 1/60 s step as fast as possible",
         turnOn(&Options::headless)},
        {"--seconds", "S", "stop after S seconds of game time",
         [](Options& o, const std::string& v) {
             double s = 0.0;
             auto error = number(v, s);
             if (error.empty())
                 o.seconds = s;
             return error;
         }},
        {"--screenshot", "FILE.png", "when the run ends, write its last frame (1080 x 1920) as PNG",
         path(&Options::screenshot)},
        {"--seed", "N", "seed the game's random numbers, so the run can be repeated",
         [](Options& o, const std::string& v) {
             uint64_t n = 0;
             const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             // from_chars stops at the first character it cannot use, so "7x" yields 7 with ptr
             // short of the end; comparing ptr with the end rejects it. An empty text, a minus
             // sign and a number too large for 64 bits come back as an error code.
             if (ec != std::errc() || ptr != v.data() + v.size())
                 return "'" + v + "' is not a whole number";
             o.seed = n;
             return std::string();
         }},
        {"--data-dir", "DIR", "keep the save file in DIR instead of the usual place",
         path(&Options::dataDir)},
        {"--content-dir", "DIR", "read the game's content from DIR", path(&Options::contentDir)},
        {"--scene", "NAME", "start in the scene NAME instead of the start-up loader", keep(&Options::scene)},
        {"--fullscreen", "", "fill the screen (F11 or Alt+Enter switches while playing)",
         turnOn(&Options::fullscreen)},
        {"--autoplay", "", "let a bot play the battle through the touch input; one line per battle",
         turnOn(&Options::autoplay)},
        {"--autoplay-skill", "perfect|good|poor", "how well the bot plays (default perfect)",
         [](Options& o, const std::string& v) {
             const auto skill = AutoPlayer::skillNamed(v);
             if (!skill)
                 return "'" + v + "' is not perfect, good or poor";
             // Naming a skill also switches the bot on, so `--autoplay-skill poor` needs no
             // separate `--autoplay`.
             o.autoplay = true;
             o.autoplaySkill = *skill;
             return std::string();
         }},
        {"--dump-save", "FILE", "print a save file as JSON, or why it is not a valid save",
         path(&Options::dumpSave)},
        // Left empty, parse() fills in the content directory once every option is read.
        {"--validate-content", "[DIR]", "check every content file (of DIR, or of the content directory)",
         keep(&Options::validateContent)},
        {"--simulate", "RUNS",
         "play RUNS whole campaigns headless on every core with the bot (--autoplay-skill) and print a "
         "table per node: tries, win rate, median turns",
         [](Options& o, const std::string& v) {
             int n = 0;
             const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             // A signed int lets "-3" and "0" parse, so the lower bound has to be tested
             // separately.
             if (ec != std::errc() || ptr != v.data() + v.size() || n < 1)
                 return "'" + v + "' is not a number of campaigns";
             o.simulate = n;
             return std::string();
         }},
        {"--help", "", "show this help", turnOn(&Options::help)},
        {"--version", "", "show the version", turnOn(&Options::version)},
    };
    return table;
}

} // namespace

CommandLine::Result CommandLine::parse(int argc, const char* const* argv) {
    Options options;
    // Starts at 1 because argv[0] is the program's name; a caller that builds its own list must
    // put something there.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const Spec* spec = nullptr;
        // The whole argument must equal a name, so `--seed=7` is unknown; the value has to be an
        // argument of its own.
        for (const Spec& s : specs())
            if (s.name == arg)
                spec = &s;
        if (!spec)
            return {std::nullopt, "downbeat: unknown option '" + std::string(arg) + "' (see --help)"};
        std::string value;
        const bool optional = spec->value.starts_with('[');
        if (!spec->value.empty()) {
            // An argument starting with "--" is taken as the next option, not as a value: `--seed
            // --headless` reports that --seed needs one. A single dash does not count, so
            // `--seconds -5` reaches number() and is refused there.
            const bool given = i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--");
            if (given)
                value = argv[++i];
            else if (!optional)
                return {std::nullopt,
                        "downbeat: " + std::string(arg) + " needs a value " + std::string(spec->value)};
        }
        // Flags, and optional values left out, arrive here as an empty string. An option given
        // twice is applied twice, and for a single value the later one stands.
        if (const std::string error = spec->apply(options, value); !error.empty())
            return {std::nullopt, "downbeat: " + std::string(arg) + ": " + error};
    }
    // Has to wait until the loop is over, so that `--validate-content --content-dir D` checks D
    // although the folder is named second.
    if (options.validateContent && options.validateContent->empty())
        options.validateContent = options.contentDir;
    return {options, ""};
}

std::string CommandLine::usage() {
    std::ostringstream out;
    out << "usage: downbeat [options]\n"
           "Downbeat, a rhythm RPG: every move in battle is played to the music.\n\n";
    for (const Spec& s : specs()) {
        std::string left = "  " + std::string(s.name);
        if (!s.value.empty())
            left += " " + std::string(s.value);
        // Pads the left column to 28 characters, or to two spaces past a longer entry: "
        // --headless" grows from 12 to 28, while the 36 characters of --autoplay-skill with its
        // value become 38.
        left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
        out << left << s.help << '\n';
    }
    return out.str();
}

} // namespace game
