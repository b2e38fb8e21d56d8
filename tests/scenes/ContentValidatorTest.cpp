/*
 * Runs ContentValidator over whole content trees and checks the problems it reports. The game's
 * content and a valid fixture must give none. Each parameterised case copies the valid tree into a
 * scratch folder, lays one folder of changes over it and expects exactly one problem, whose text
 * must contain the expected words. Because the base tree gives no problem of its own, the one
 * reported comes from the changes. A new case needs a folder under broken/ and an entry in the
 * list at the end.
 */
#include "scenes/ContentValidator.h"

#include "FixtureTree.h"
#include "ScratchDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path fixtures = fs::path(DOWNBEAT_TEST_DATA_DIR) / "content";

// The valid tree with the game's own sound effects, laid out once: its tests only copy it.
const fs::path& validTree() {
    // A function-local static is built on the first call and lives to the end of the run, so the
    // returned reference stays good. As the tests share it, a change made in it would show up in
    // those that follow.
    static const FixtureTree tree("content/valid", {"SoundFX"});
    return tree.content();
}

// Gives one indented line per problem, so that a failed check shows what was found and not just
// that something was.
std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += "  " + line + "\n";
    return text;
}

TEST(ContentValidatorTest, TheGamesContentHasNoProblems) {
    const auto report = ContentValidator::validate(DOWNBEAT_CONTENT_DIR);
    EXPECT_TRUE(report.ok()) << listed(report.problems);
    // A run that looked at no file would also report no problems, so the count must be above zero.
    EXPECT_GT(report.filesChecked, 0);
}

TEST(ContentValidatorTest, TheValidFixtureHasNoProblems) {
    const auto report = ContentValidator::validate(validTree());
    EXPECT_TRUE(report.ok()) << listed(report.problems);
}

TEST(ContentValidatorTest, AMissingFolderIsAProblemNotACrash) {
    const auto report = ContentValidator::validate(fixtures / "no such folder");
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("not a content folder"), std::string::npos);
}

// Each broken fixture is the valid tree with the files of one folder under broken/ laid over it;
// its removed.txt, if any, lists files of the valid tree to leave out.
struct BrokenCase {
    const char* fixture;
    // The one problem expected, which must name the file and, where the file has fields, the field.
    const char* expected;
    // googletest finds this by argument-dependent lookup and prints the fixture's name as the
    // parameter, in place of the struct's raw bytes.
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.fixture; }
};

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    ScratchDir scratch{"downbeat-content"};
    // Built from scratch, so it must stay declared after it. GetParam() already works here because
    // googletest sets the parameter before it constructs the fixture.
    fs::path tree = scratch / GetParam().fixture;

    void SetUp() override {
        fs::copy(validTree(), tree, fs::copy_options::recursive);
        const fs::path overlay = fixtures / "broken" / GetParam().fixture;
        // Without overwrite_existing the copy would throw on the first file that the valid tree
        // already has, and replacing such a file is how a fixture breaks it. Files with new names
        // are simply added.
        fs::copy(overlay, tree, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ifstream removed(overlay / "removed.txt");
        // With no removed.txt the stream fails to open and the loop does not run. Each line is a
        // path relative to the tree; one that matches no file changes nothing, as fs::remove then
        // just returns false.
        for (std::string line; std::getline(removed, line);)
            fs::remove(tree / line);
        // The overlay copy brought this list along, and it is not part of the content under test.
        fs::remove(tree / "removed.txt");
    }
};

TEST_P(BrokenContentTest, ReportsTheFileAndField) {
    const auto report = ContentValidator::validate(tree);
    // One break must give one report: a second complaint about the same mistake fails the case
    // too. The check is fatal because problems[0] is read next.
    ASSERT_EQ(report.problems.size(), 1u) << listed(report.problems);
    EXPECT_NE(report.problems[0].find(GetParam().expected), std::string::npos)
        << "expected \"" << GetParam().expected << "\" in:\n"
        << listed(report.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"missing-field", "Attack Skills/Slash.json: field \"attack.attackPower\" is missing"},
        // Warnings count too: a misspelt field is usually a value the game never sees.
        BrokenCase{"unknown-field", "Attack Skills/Slash.json: unknown field \"attack.attackColour\""},
        BrokenCase{"unknown-sound",
                   "Spell Skills/Fireball.json: field \"spell.spellSoundFX\" names the sound "
                   "\"magic9\""},
        BrokenCase{"unreadable-sound", "unreadable audio clip: \"SoundFX/zap.ogg\""},
        BrokenCase{"missing-sound", "missing audio clip: \"SoundFX/zap\""},
        BrokenCase{"stray-sound", "SoundFX/whoosh.ogg: not in the sound table"},
        BrokenCase{"stray-file", "Items/notes.txt: not a template"},
        BrokenCase{"battle-encounter",
                   "Battle/CombatTest.json: field \"defaultEncounter\" names \"Encounters/Nowhere\""},
        BrokenCase{"unknown-move",
                   "Units/Player.json: field \"inventory.attackList[1]\" names \"Kick\", which is no usable "
                   "template in \"Attack Skills/\""},
        BrokenCase{"bad-colour", "Units/Player.json: field \"figure.shield\" must be a colour"},
        BrokenCase{"enemy-hp", "Units/Enemies/Imp.json: field \"enemy.currHP\" must be from 0 to maxHP"},
        BrokenCase{"animation-sound",
                   "Animations/Figure.json: field \"clips[1].events[0].argument\" names the sound "
                   "\"boom\""},
        BrokenCase{"index-missing",
                   "Units/enemies.json: lists \"Ghost\", which has no file Units/Enemies/Ghost.json"},
        BrokenCase{"unlisted-enemy", "Units/Enemies/Ghost.json: not listed in Units/enemies.json"},
        BrokenCase{"unknown-enemy", "Encounters/default.json: field \"enemies[0].enemyTemplate\" names "
                                    "\"Dragon\", which is no enemy (no file Units/Enemies/Dragon.json)"},
        BrokenCase{"no-enemies", "Encounters/default.json: field \"enemies\" must name at least one enemy"},
        BrokenCase{"unknown-effect",
                   "Attack Skills/Jab.json: field \"attack.particleToShow\" names the effect "
                   "\"sparkles\", which is not in the \"effects\" of Battle/CombatTest.json"},
        BrokenCase{"unknown-sprite", "Battle/CombatTest.json: field \"effects[1].sprite\" names the sprite "
                                     "\"FxFireball\", which no file of Art describes"},
        BrokenCase{"broken-sprite", "Art/more.json: sprites.Blob.layers[0].shape: unknown shape \"blob\""},
        BrokenCase{"unknown-song", "Encounters/default.json: field \"battleSongId\" names song 2, but "
                                   "Songs/songs.json has songs 0 to 1"},
        BrokenCase{"short-beat-map", "Songs/BeatMaps/beat.txt (hitTimeStampTextFile of song 1"},
        BrokenCase{"beat-map-goes-back", "Songs/BeatMaps/beat.txt: line 3 "},
        BrokenCase{"missing-beat-map",
                   "Songs/songs.json: field \"songs[0].secondHitTimeStampTextFile\" names "
                   "\"Songs/BeatMaps/gone.txt\", which does not exist"},
        BrokenCase{"unused-song-file", "Songs/old.ogg: no song of Songs/songs.json uses this file"},
        BrokenCase{"level-song", "Levels/meadow.json: field \"nodes[1].battleSongId\" names song 7"},
        BrokenCase{"level-cutscene",
                   "Levels/meadow.json: field \"nodes[0].cutsceneBefore\" names the cutscene "
                   "\"nowhere\", which has no file Cutscenes/nowhere.json"},
        BrokenCase{"level-wrong-type", "Levels/meadow.json: field \"nodes[1].unlocked\""},
        BrokenCase{"level-repeated-node", "Levels/meadow.json: field \"nodes[1].name\" repeats \"Gate\""},
        BrokenCase{"title-credits",
                   "Title/TitleScreen.json: field \"creditsText\" names \"Title/thanks.txt\", "
                   "which does not exist"},
        BrokenCase{"title-stray", "Title/logo.txt: not read by the title or credits screen"},
        // Files the game cannot be played without: missing files are no problem of any file there is.
        BrokenCase{"missing-player", "Units/Player.json: missing; needed by the player unit"},
        BrokenCase{"missing-animation", "Animations/Enemy.json: missing; needed by every enemy unit"},
        BrokenCase{"missing-title", "Title/TitleScreen.json: missing; needed by the title screen"}),
    [](const auto& info) {
        // googletest allows only letters, digits and underscores in these names, so
        // "missing-field" becomes "missing_field". The names must also differ, so a fixture can be
        // listed only once.
        std::string name = info.param.fixture;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
} // namespace game
