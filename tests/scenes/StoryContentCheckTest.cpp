/*
 * Checks the validator's verdict on story files, characters and cutscenes, by running it over a
 * content folder on disk. Each test starts from a copy of the valid fixture tree with one
 * character and one cutscene added, so a reported problem comes from what the test itself changed.
 * The first test expects that tree to pass. The second replaces or adds one file per case, always
 * on a fresh copy, and expects exactly one problem naming the file and, for a bad value, the
 * field.
 */
#include "FixtureTree.h"
#include "ScratchDir.h"
#include "scenes/ContentValidator.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace game {
namespace {

namespace fs = std::filesystem;

// A story on the valid fixture tree: Ada, whose calm face is a fixture sprite, says one line and the
// cutscene goes on to the battle.
constexpr const char* kAda =
    R"({"characterName": "Ada", "characterCgData": [{"characterEmotion": "NEUTRAL", "cgSprite": "Fixture.Head"}]})";
// The names here lean on the fixture tree: the battle scene, the sprite and song 1 must be known
// there, or the unchanged story would already be reported.
constexpr const char* kIntro = R"({"sceneToTransition": "CombatTest", "characterCGData": ["Ada"],
    "dialogueList": [{"dialogue": "Hello.", "talkingCharacter": 0, "changeSong": true, "newSongIndex": 1,
                      "showCg": true, "sceneCg": "Fixture.Body"}]})";

struct StoryContentCheckTest : ::testing::Test {
    ScratchDir scratch{"downbeat-story-content"};
    fs::path tree = scratch / "content";

    void SetUp() override {
        // The valid tree with the game's own sound effects, laid out once.
        static const FixtureTree valid("content/valid", {"SoundFX"});
        // This copy option does not overwrite, so the call throws when a file is already there.
        // The tree must be absent or removed before SetUp runs again.
        fs::copy(valid.content(), tree, fs::copy_options::recursive);
        write("Characters/Ada.json", kAda);
        write("Cutscenes/intro.json", kIntro);
    }
    void write(const std::string& path, const std::string& text) {
        scratch.write(fs::path("content") / path, text);
    }
    // Changes the first match only. If the searched text is absent, find gives npos and replace
    // throws std::out_of_range, so a case can't silently test an unchanged story.
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    }
};

TEST_F(StoryContentCheckTest, AWholeStoryHasNoProblemsAndItsFoldersCount) {
    const auto report = ContentValidator::validate(tree);
    EXPECT_TRUE(report.ok()) << (report.problems.empty() ? "" : report.problems.front());
    // Other folders may still be listed as unchecked; only these two must be absent from the list.
    for (const std::string& folder : report.uncheckedFolders)
        EXPECT_FALSE(folder == "Characters/" || folder == "Cutscenes/") << folder;
}

TEST_F(StoryContentCheckTest, EveryNameTheStoryUsesIsChecked) {
    struct Case {
        const char* what;
        std::string file;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"portrait", "Characters/Ada.json", replaced(kAda, "Fixture.Head", "Ada.Calm"),
         "Characters/Ada.json: field \"characterCgData[0].cgSprite\" names the sprite \"Ada.Calm\""},
        {"scene picture", "Cutscenes/intro.json", replaced(kIntro, "Fixture.Body", "Gate"),
         "Cutscenes/intro.json: field \"dialogueList[0].sceneCg\" names the sprite \"Gate\""},
        {"song", "Cutscenes/intro.json", replaced(kIntro, "\"newSongIndex\": 1", "\"newSongIndex\": 2"),
         "Cutscenes/intro.json: field \"dialogueList[0].newSongIndex\" names song 2, but the song list has "
         "songs 0 "
         "to 1"},
        {"next scene", "Cutscenes/intro.json", replaced(kIntro, "CombatTest", "Backstage"),
         "Cutscenes/intro.json: field \"sceneToTransition\" names \"Backstage\", which is no scene of the "
         "game"},
        {"expression", "Cutscenes/intro.json",
         replaced(kIntro, "\"talkingCharacter\": 0", "\"talkingCharacter\": 0, \"emotionToShow\": \"HAPPY\""),
         "Cutscenes/intro.json: field \"dialogueList[0].emotionToShow\" is HAPPY, but Ada has no portrait "
         "for it"},
        {"speaker", "Cutscenes/intro.json",
         replaced(kIntro, "\"talkingCharacter\": 0", "\"talkingCharacter\": 1"),
         "Cutscenes/intro.json: field \"dialogueList[0].talkingCharacter\" is 1, but the cast has 1 member"},
        {"stray file", "Cutscenes/notes.txt", "to do", "Cutscenes/notes.txt: not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left its broken file behind; without a new tree its problem would be
        // counted again here.
        fs::remove_all(tree);
        SetUp();
        write(c.file, c.text);
        const auto report = ContentValidator::validate(tree);
        std::string all;
        for (const std::string& p : report.problems)
            all += p + "\n";
        // Exactly one problem means that a single mistake causes no follow-up reports. The
        // assertion also guards the index below.
        ASSERT_EQ(report.problems.size(), 1u) << all;
        EXPECT_NE(report.problems[0].find(c.expected), std::string::npos) << report.problems[0];
    }
}

} // namespace
} // namespace game
