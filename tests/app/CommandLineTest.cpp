/*
 * Tests the command line at two levels: parse() alone, against the expected options or the exact
 * error, and App::run() on parsed options, against its exit code and pieces of its output. All but
 * the first test loop over a table of cases, so a new case is usually one more row. The bot's runs
 * are headless with a fixed seed, and their data directories lie in scratch space.
 */
#include "app/CommandLine.h"

#include "ScratchDir.h"
#include "app/App.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

using game::CommandLine;

CommandLine::Result parse(std::vector<const char*> args) {
    // The parser takes its arguments as main does, with the program's name first. args is a copy,
    // so the insertion leaves the caller's table as it was.
    args.insert(args.begin(), "downbeat");
    return CommandLine::parse(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, OptionsAndTheirValues) {
    auto r = parse({"--headless", "--seconds", "2.5", "--seed", "42", "--screenshot", "shot.png", "--scene",
                    "CombatTest", "--data-dir", "saves", "--content-dir", "mods", "--fullscreen"});
    // ASSERT leaves the test here when parsing failed, so the empty options are not dereferenced
    // below, and the parser's message is printed.
    ASSERT_TRUE(r.options) << r.error;
    const game::Options& o = *r.options;
    EXPECT_TRUE(o.headless);
    // 2.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(o.scene, "CombatTest");
    EXPECT_EQ(o.dataDir, std::filesystem::path("saves"));
    EXPECT_EQ(o.contentDir, std::filesystem::path("mods"));
    EXPECT_TRUE(o.fullscreen);

    r = parse({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    // Not given means unset, which the code can tell apart from a given 0.
    EXPECT_FALSE(r.options->seconds);
    EXPECT_EQ(r.options->contentDir, std::filesystem::path(DOWNBEAT_CONTENT_DIR));
}

TEST(CommandLine, ValidatingContentTakesItsFolderOrTheContentDirectory) {
    struct Case {
        std::vector<const char*> args;
        std::filesystem::path folder;
    };
    // The folder is the option's own value, else the content directory, whether given or built in.
    // In the last row the word after --validate-content is itself an option, so it is not taken as
    // the folder.
    const Case cases[] = {
        {{"--validate-content"}, DOWNBEAT_CONTENT_DIR},
        {{"--validate-content", "elsewhere"}, "elsewhere"},
        {{"--validate-content", "--content-dir", "mods"}, "mods"},
    };
    for (const Case& c : cases) {
        const auto r = parse(c.args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->validateContent, c.folder);
    }
}

TEST(CommandLine, AutoplayAndItsSkill) {
    struct Case {
        std::vector<const char*> args;
        bool autoplay;
        game::AutoPlayer::Skill skill;
    };
    // The first row pins the default skill as well: it is Perfect even while autoplay is off.
    const Case cases[] = {
        {{}, false, game::AutoPlayer::Skill::Perfect},
        {{"--autoplay"}, true, game::AutoPlayer::Skill::Perfect},
        // Asking for a skill asks for the bot.
        {{"--autoplay-skill", "poor"}, true, game::AutoPlayer::Skill::Poor},
        {{"--autoplay", "--autoplay-skill", "good"}, true, game::AutoPlayer::Skill::Good},
    };
    for (const Case& c : cases) {
        const auto r = parse(c.args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->autoplay, c.autoplay);
        EXPECT_EQ(r.options->autoplaySkill, c.skill);
    }
}

TEST(CommandLine, AWrongCommandLineIsOneLineSayingWhat) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // The rows cover unknown words, missing values and malformed ones. "--headless" after
    // "--seconds" counts as a missing value, while "-1" is taken as the value and then refused.
    // Signs, hexadecimal, "inf" and "nan" are forms that strtod accepts, so these rows hold the
    // parser to a stricter rule; 1e999 is too large for a double.
    const Case cases[] = {
        {{"--bogus"}, "downbeat: unknown option '--bogus' (see --help)"},
        {{"battle"}, "downbeat: unknown option 'battle' (see --help)"},
        {{"--seconds"}, "downbeat: --seconds needs a value S"},
        {{"--seconds", "--headless"}, "downbeat: --seconds needs a value S"},
        {{"--seconds", "soon"}, "downbeat: --seconds: 'soon' is not a number of seconds"},
        {{"--seconds", "-1"}, "downbeat: --seconds: '-1' is not a number of seconds"},
        {{"--seconds", "+2"}, "downbeat: --seconds: '+2' is not a number of seconds"},
        {{"--seconds", "0x10"}, "downbeat: --seconds: '0x10' is not a number of seconds"},
        {{"--seconds", "inf"}, "downbeat: --seconds: 'inf' is not a number of seconds"},
        {{"--seconds", "nan"}, "downbeat: --seconds: 'nan' is not a number of seconds"},
        {{"--seconds", "1e999"}, "downbeat: --seconds: '1e999' is not a number of seconds"},
        {{"--data-dir", ""}, "downbeat: --data-dir: the path is empty"},
        {{"--content-dir", ""}, "downbeat: --content-dir: the path is empty"},
        {{"--seed", "12abc"}, "downbeat: --seed: '12abc' is not a whole number"},
        {{"--simulate", "0"}, "downbeat: --simulate: '0' is not a number of campaigns"},
        {{"--simulate", "many"}, "downbeat: --simulate: 'many' is not a number of campaigns"},
        {{"--headless", "--dump-save"}, "downbeat: --dump-save needs a value FILE"},
        {{"--autoplay-skill", "great"}, "downbeat: --autoplay-skill: 'great' is not perfect, good or poor"},
    };
    for (const Case& c : cases) {
        const auto r = parse(c.args);
        EXPECT_FALSE(r.options);
        // The whole message is compared, so rewording an error means changing its row too.
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(App, HelpVersionUnknownSceneAndAutoplay) {
    // The bot's victory is saved; not among the player's saves, nor where another run of this test
    // would carry on from it.
    const ScratchDir scratch{"downbeat-app-autoplay"};
    // The table holds only c_str() pointers, so this string must outlive the loop over the cases.
    const std::string autoplayData = scratch.path().string();
    struct Case {
        std::vector<const char*> args;
        int exitCode;
        const char* out;
        const char* err;
    };
    // The rows run in order and both autoplay rows share one data directory, so the campaign run
    // starts with whatever the single battle left there.
    const Case cases[] = {
        {{"--help"}, 0, "--screenshot FILE.png", ""},
        {{"--version"}, 0, "downbeat " DOWNBEAT_VERSION "\n", ""},
        {{"--dump-save", "/"}, 1, "", "/: not read: it is a folder"},
        {{"--headless", "--scene", "Nowhere"},
         2,
         "",
         "downbeat: unknown scene 'Nowhere' (scenes: Loader, Title Screen, Overworld"},
        // On the battle alone the bot plays it to its end, which ends the run, and says how it went.
        {{"--headless", "--autoplay", "--scene", "CombatTest", "--seed", "11", "--data-dir",
          autoplayData.c_str()},
         0,
         "battle: won node=- turns=",
         ""},
        // From the start it plays the campaign from the first node on, until the time is up.
        {{"--headless", "--autoplay", "--seconds", "200", "--seed", "11", "--data-dir", autoplayData.c_str()},
         0,
         "battle: won node=0-0 turns=",
         ""},
    };
    for (const Case& c : cases) {
        auto r = parse(c.args);
        ASSERT_TRUE(r.options);
        // Fresh streams for each case, so one run's output cannot satisfy the next one's check.
        std::ostringstream out, err;
        EXPECT_EQ(game::App(*r.options, out, err).run(), c.exitCode);
        // The expected text may stand anywhere in the output, so the turn count after "turns=" is
        // left open.
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
}

// A bot run that cannot do what it is for says why and exits non-zero, instead of reporting success
// or running for ever.
TEST(App, ABotRunThatCannotSaveOrFinishFails) {
    ScratchDir scratch;
    // A plain file where the data directory should be: no folder or file can be made below it, so
    // saving fails whatever rights the test runs with.
    scratch.write("a file", "not a folder");
    // The game's content without the enemy's animations: the enemy's turn never ends.
    const std::filesystem::path broken = scratch / "content";
    // A full copy, so that removing the animation file leaves the game's own content untouched.
    std::filesystem::copy(DOWNBEAT_CONTENT_DIR, broken, std::filesystem::copy_options::recursive);
    std::filesystem::remove(broken / "Animations/Enemy.json");
    const std::string fileAsFolder = (scratch / "a file").string(), data = (scratch / "data").string(),
                      content = broken.string();
    struct Case {
        std::vector<const char*> args;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"--data-dir", fileAsFolder.c_str()}, "battle: won", "1 save could not be written"},
        {{"--data-dir", data.c_str(), "--content-dir", content.c_str()}, "", "the game stalled"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, with the arguments both share first and the row's own behind
        // them.
        std::vector<const char*> args = {"--headless", "--autoplay", "--scene", "CombatTest", "--seed", "11"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = parse(args);
        ASSERT_TRUE(r.options) << r.error;
        std::ostringstream out, err;
        // Both failures exit with 1, so the error text is what tells them apart. In the first row
        // the battle is still won and reported; the unwritten save alone must make the run fail.
        EXPECT_EQ(game::App(*r.options, out, err).run(), 1) << c.err;
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
}

} // namespace
