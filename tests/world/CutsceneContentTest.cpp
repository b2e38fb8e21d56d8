/*
 * Checks how cutscene and character files are turned into objects, and what is logged when they
 * are wrong. Each test writes small JSON files into a scratch content folder, loads them through
 * an engine rooted there, and compares the result and the log. A file with a wrong value gives a
 * null result and a message naming the field, while an unknown field is only reported and the rest
 * is kept. Since the log collects messages over several loads, it has to be cleared where one load
 * is judged by itself.
 */
#include "world/CutsceneContent.h"

#include "ScratchDir.h"
#include "engine/Engine.h"
#include "world/CutsceneSequence.h"
#include "world/ProcessState.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Two expressions, in this order: the tests read the second one by index and use SAD as an
// expression that the character has.
constexpr const char* kHero = R"({"characterName": "Hero", "characterCgData": [
    {"characterEmotion": "NEUTRAL", "cgSprite": "Hero.Calm"},
    {"characterEmotion": "SAD", "cgSprite": "Hero.Down"}]})";

struct CutsceneContentTest : ::testing::Test {
    ScratchDir content{"downbeat-cutscene-content"};
    ScratchDir data{"downbeat-cutscene-data"};
    // Declared after the two directories, so it is destroyed before the folders it works on.
    std::unique_ptr<engine::Engine> engine;

    // The engine is built here and not as a plain member, because its configuration needs the
    // paths of the scratch directories.
    void SetUp() override {
        content.write("Characters/Hero.json", kHero);
        engine = std::make_unique<engine::Engine>(
            std::make_unique<ProcessState>(),
            engine::EngineConfig{.contentRoot = content.path(), .dataDir = data.path()});
    }
    // Every call overwrites the same scene file, so a test can load many texts under one name.
    // Returns null when the loader rejects the text.
    std::shared_ptr<const CutsceneSequence> load(const std::string& text) {
        content.write("Cutscenes/scene.json", text);
        engine->resources().setContentRoot(content.path()); // forget the file read before
        return CutsceneContent::load(*engine, "scene");
    }
};

TEST_F(CutsceneContentTest, LinesKeepEveryFieldAndLeftOutOnesAreOff) {
    // One line sets every optional field to something other than its default, the other sets none,
    // so a field that is dropped or switched on by mistake shows up in one of them.
    const auto cutscene = load(R"({"sceneToTransition": "Overworld", "characterCGData": ["Hero"],
        "dialogueList": [
          {"dialogue": "Who goes\nthere?", "talkingCharacter": 0, "emotionToShow": "SAD",
           "changeName": true, "nameToChange": "???", "hideCharacter": true, "thoughtBubble": true,
           "showCg": true, "sceneCg": "Scene.Gate", "changeSong": true, "newSongIndex": 9,
           "dialogueMood": "CONFUSED"},
          {"dialogue": "Me.", "talkingCharacter": 0}]})");
    ASSERT_TRUE(cutscene);
    // A complete file must load without any message, not merely without failing.
    EXPECT_TRUE(engine->log().entries().empty());
    EXPECT_EQ(cutscene->sceneToTransition, "Overworld");
    ASSERT_EQ(cutscene->characterCGData.size(), 1u);
    EXPECT_EQ(cutscene->characterCGData[0]->characterName, "Hero");
    ASSERT_EQ(cutscene->characterCGData[0]->characterCgData.size(), 2u);
    EXPECT_EQ(cutscene->characterCGData[0]->characterCgData[1].characterEmotion, Emotion::SAD);
    EXPECT_EQ(cutscene->characterCGData[0]->characterCgData[1].cgSprite, "Hero.Down");

    ASSERT_EQ(cutscene->dialogueList.size(), 2u);
    const auto& full = cutscene->dialogueList[0];
    // The raw string holds a backslash and an n, which the JSON parser turns into a line break;
    // the expected text has a real one.
    EXPECT_EQ(full.dialogue, "Who goes\nthere?");
    EXPECT_EQ(full.emotionToShow, Emotion::SAD);
    EXPECT_TRUE(full.changeName && full.hideCharacter && full.thoughtBubble && full.showCg &&
                full.changeSong);
    EXPECT_EQ(full.nameToChange, "???");
    EXPECT_EQ(full.sceneCg, "Scene.Gate");
    EXPECT_EQ(full.newSongIndex, 9);
    EXPECT_EQ(full.dialogueMood, DialogueMood::CONFUSED);
    const auto& plain = cutscene->dialogueList[1];
    // Left-out expressions and moods fall back to NEUTRAL and NORMAL, and left-out switches to
    // false.
    EXPECT_EQ(plain.emotionToShow, Emotion::NEUTRAL);
    EXPECT_EQ(plain.dialogueMood, DialogueMood::NORMAL);
    EXPECT_FALSE(plain.changeName || plain.hideCharacter || plain.thoughtBubble || plain.showCg ||
                 plain.changeSong);
}

TEST_F(CutsceneContentTest, ABrokenFileIsNamedWithItsFieldAndYieldsNothing) {
    struct Case {
        const char* what;
        std::string text;
        std::string reported;
    };
    // Left open on purpose: each case adds the list and the closing brace, so only the list
    // differs. Cases with a wrong cast or next scene write out the whole file.
    const std::string head =
        R"({"sceneToTransition": "Overworld", "characterCGData": ["Hero"], "dialogueList": )";
    // The cast has one member, so speaker 0 is valid and speaker 1 is the first index outside it.
    // A picture switched on needs a sprite name, and an empty next scene is refused like a wrong
    // one.
    const Case cases[] = {
        {"speaker outside the cast", head + R"([{"dialogue": "a", "talkingCharacter": 1}]})",
         "Cutscenes/scene.json: field \"dialogueList[0].talkingCharacter\""},
        {"unknown expression",
         head + R"([{"dialogue": "a", "talkingCharacter": 0, "emotionToShow": "SMUG"}]})",
         "dialogueList[0].emotionToShow"},
        {"picture without a sprite", head + R"([{"dialogue": "a", "talkingCharacter": 0, "showCg": true}]})",
         "dialogueList[0].sceneCg"},
        {"no text", head + R"([{"talkingCharacter": 0}]})", "dialogueList[0].dialogue"},
        {"unknown cast member",
         R"({"sceneToTransition": "Overworld", "characterCGData": ["Nobody"], "dialogueList": []})",
         "field \"characterCGData[0]\" names \"Nobody\""},
        {"no next scene", R"({"sceneToTransition": "", "characterCGData": [], "dialogueList": []})",
         "sceneToTransition"},
        {"not JSON", "{\"sceneToTransition\": ", "Cutscenes/scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message from an earlier case could satisfy the search below.
        engine->log().clear();
        // One bad field rejects the whole cutscene; no partly filled one is returned.
        EXPECT_EQ(load(c.text), nullptr);
        EXPECT_TRUE(engine->log().contains(c.reported))
            << (engine->log().entries().empty() ? std::string("nothing reported")
                                                : engine->log().entries().back().message);
    }
}

// The key lacks a "t", so it matches no known field. The real field keeps its default, false, and
// the message shows the name as it was written.
TEST_F(CutsceneContentTest, AMisspeltFieldIsReportedButTheLineStays) {
    const auto cutscene = load(R"({"sceneToTransition": "Overworld", "characterCGData": ["Hero"],
        "dialogueList": [{"dialogue": "a", "talkingCharacter": 0, "thoughBubble": true}]})");
    ASSERT_TRUE(cutscene);
    EXPECT_FALSE(cutscene->dialogueList[0].thoughtBubble);
    EXPECT_TRUE(engine->log().contains("dialogueList[0].thoughBubble"));
}

// A character can also be loaded without a cutscene. An empty sprite name is refused with the file
// and the index of the portrait.
TEST_F(CutsceneContentTest, ABrokenCharacterIsNamedWithItsFile) {
    content.write("Characters/Ghost.json", R"({"characterName": "Ghost", "characterCgData": [
        {"characterEmotion": "NEUTRAL", "cgSprite": ""}]})");
    EXPECT_EQ(CutsceneContent::loadCharacter(*engine, "Ghost"), nullptr);
    EXPECT_TRUE(engine->log().contains("Characters/Ghost.json: field \"characterCgData[0].cgSprite\""));
    // A file that does not exist takes the same way out: a null result and a message with its
    // path.
    EXPECT_EQ(CutsceneContent::load(*engine, "missing"), nullptr);
    EXPECT_TRUE(engine->log().contains("Cutscenes/missing"));
}

} // namespace
} // namespace game
