/*
 * Plays short made-up cutscenes through the game's real Cutscene scene on a headless engine and
 * checks what appears and when. play() puts a sequence on the blackboard, loads the scene and
 * shortens the handler's durations; the tests then alternate tap() and untilTapCounts() to walk
 * from line to line. Times are read from the engine's own clock, so the expected values are sums
 * of fades and pauses with a few steps of tolerance. The last tests follow a cutscene's end into
 * the next scene and its music.
 */
#include "world/CutsceneHandler.h"

#include "ScratchDir.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "scenes/CutsceneScene.h"
#include "world/CutsceneSequence.h"
#include "world/ProcessState.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Line = CutsceneSequence::CharacterDialogue;

constexpr float kFade = 0.2f;
constexpr float kScroll = 0.4f;
// Simulated seconds per frame. The tolerances of 0.03 and 0.04 below are three and four of these
// steps.
constexpr double kStep = 0.01;

// Ada has a calm face and two happy ones (the second is the one shown); Bo only a calm one.
std::shared_ptr<const CharacterCg> ada() {
    return std::make_shared<CharacterCg>(CharacterCg{
        "Ada",
        {{Emotion::NEUTRAL, "Ada.calm"}, {Emotion::HAPPY, "Ada.glad"}, {Emotion::HAPPY, "Ada.beaming"}}});
}
std::shared_ptr<const CharacterCg> bo() {
    return std::make_shared<CharacterCg>(CharacterCg{"Bo", {{Emotion::NEUTRAL, "Bo.calm"}}});
}

// The speaker is an index into the character list that play() hands over: 0 is Ada, 1 is Bo.
Line line(int speaker, Emotion emotion = Emotion::NEUTRAL) {
    Line l;
    l.dialogue = "line";
    l.talkingCharacter = speaker;
    l.emotionToShow = emotion;
    return l;
}

// The scene "Cutscene" built from the game's own content, playing a cutscene made here. The scenes it
// can lead to are empty stand-ins; the handler's fades are shortened to fixed values.
struct CutsceneScene : ::testing::Test {
    // The order of these members matters: the engine takes the directory's path and the runner
    // drives the engine. Destruction runs in reverse, so the directory outlives both.
    ScratchDir data{"downbeat-cutscene-scene"};
    engine::Engine engine{std::make_unique<ProcessState>(), {.dataDir = data.path()}};
    engine::HeadlessRunner run{engine, static_cast<float>(kStep)};

    CutsceneScene() {
        engine.registerScene("Overworld", [](engine::Engine&) {});
        engine.registerScene("Cutscene", scenes::buildCutscene);
        engine.registerScene("CombatTest", [](engine::Engine&) {});
    }

    CutsceneHandlerValues& handedOver() { return processState(engine).cutsceneHandler; }

    void play(std::vector<Line> lines, std::string next = "Overworld") {
        auto cutscene = std::make_shared<CutsceneSequence>();
        cutscene->sceneToTransition = std::move(next);
        cutscene->dialogueList = std::move(lines);
        cutscene->characterCGData = {ada(), bo()};
        // The sequence must be on the blackboard before the load, since that is where the scene
        // gets it from. The durations can only be set afterwards, once the handler exists, but
        // still before a test runs its first frame.
        handedOver().currentCutscene = cutscene;
        engine.loadSceneNow("Cutscene");
        handler().cgFadeDuration = kFade;
        handler().textScrollDuration = kScroll;
    }

    // Looked up by name on each call and dereferenced unchecked, so it may be used only while the
    // Cutscene scene is loaded. portrait() and picture() go through it and share that condition.
    CutsceneHandler& handler() { return *engine.find("CutsceneHandler")->getComponent<CutsceneHandler>(); }
    engine::Image& portrait() { return *handler().activeCharacter; }
    engine::Image& picture() { return *handler().backgroundCG; }
    MusicManagerScript& music() {
        return *engine.find(MusicManagerScript::kObjectName)->getComponent<MusicManagerScript>();
    }
    double now() { return engine.time().time(); }
    bool shown(const char* name) {
        engine::GameObject* o = engine.find(name);
        // An object that is not found counts as not shown, so tests can ask about one that is
        // hidden or absent.
        return o && o->activeInHierarchy();
    }

    // Plays until a tap counts again; the time that took.
    double untilTapCounts() {
        const double from = now();
        EXPECT_TRUE(run.runUntil([&] { return handler().tapEnabled(); }, 500));
        return now() - from;
    }
    void tap() {
        // A failed ASSERT_TRUE leaves this helper only, not the calling test. The frame after the
        // press lets the handler act on it, so callers can check the new line's face and box
        // straight away.
        ASSERT_TRUE(run.pressButton("Tap Area"));
        run.runFrames(1);
    }
};

TEST_F(CutsceneScene, TheFirstLineFadesThePortraitInOpensTheBoxAndLeavesItsSongToTheCaller) {
    Line first = line(0);
    first.changeSong = true;
    first.newSongIndex = 9;
    play({first, line(1)});

    // -1 stands for "not seen yet", which no clock reading can equal. The condition below records
    // each moment once, in the first frame where the portrait's alpha passes the threshold.
    double fadeInBegan = -1, fadedIn = -1;
    ASSERT_TRUE(run.runUntil(
        [&] {
            if (fadeInBegan < 0 && portrait().color.a > 0.0f)
                fadeInBegan = now();
            if (fadedIn < 0 && portrait().color.a >= 1.0f)
                fadedIn = now();
            // Checked after fadedIn is updated, so a box that opens in the very frame the portrait
            // becomes opaque still passes.
            EXPECT_FALSE(shown("Dialogue Box") && fadedIn < 0) << "the box opens after the portrait";
            return handler().tapEnabled();
        },
        500));
    // Nothing to fade out first: one fade's length of waiting, the fade in, then the box and 0.15 s.
    EXPECT_NEAR(fadeInBegan, 1.0 + kFade, 0.03);
    // With kFade at 0.2 the portrait starts to appear at 1.2 s, is opaque at 1.4 s, and taps count
    // from 1.55 s.
    EXPECT_NEAR(fadedIn, 1.0 + 2 * kFade, 0.03);
    EXPECT_NEAR(now(), 1.0 + 2 * kFade + 0.15, 0.03);
    EXPECT_EQ(portrait().image, "Ada.calm");
    EXPECT_TRUE(shown("Dialogue Box"));
    EXPECT_TRUE(shown("Continue Indicator"));
    EXPECT_EQ(handler().characterName->text, "Ada");
    EXPECT_EQ(handler().dialogueText->text, "line");
    // A wrong switch to song 9 might take a while to show, so the music gets a second before it is
    // checked.
    run.runSeconds(1.0);
    EXPECT_EQ(music().currentSong, 0) << "the caller switches the first line's song";
}

TEST_F(CutsceneScene, TheSameSpeakerChangesFaceAtOnceAndTapsWaitForTheLine) {
    Line glad = line(0, Emotion::HAPPY);
    glad.dialogueMood = DialogueMood::EXCLAMATION;
    glad.changeSong = true;
    glad.newSongIndex = 5;
    glad.thoughtBubble = true;
    Line puzzled = line(0, Emotion::CONFUSED); // Ada has no confused face
    puzzled.dialogueMood = DialogueMood::CONFUSED;
    play({line(0), glad, puzzled});
    untilTapCounts();

    tap();
    EXPECT_EQ(portrait().image, "Ada.beaming") << "the last matching face wins";
    // Full colour one frame after the tap means that no fade was started for a speaker who was
    // already in view.
    EXPECT_EQ(portrait().color, handler().cgColor);
    EXPECT_EQ(handler().dialogueBoxSprite->image, handler().thoughtBubble);
    EXPECT_FALSE(shown("Continue Indicator"));
    // Half of the 0.4 s scroll passes here. The early tap must neither skip a line, which would
    // move nextLine() to 2, nor restart the scroll, which would make the remaining wait 0.4 s
    // instead of 0.2 s.
    run.runSeconds(kScroll / 2);
    tap(); // too early: the line is still being shown
    EXPECT_EQ(handler().nextLine(), 1);
    EXPECT_NEAR(untilTapCounts(), kScroll / 2, 0.03);
    EXPECT_TRUE(shown("Exclamation"));
    EXPECT_FALSE(shown("Question Mark"));
    run.runSeconds(0.75);
    EXPECT_EQ(music().currentSong, 5);

    tap();
    EXPECT_EQ(portrait().image, "Ada.beaming") << "a face the speaker lacks keeps the picture";
    untilTapCounts();
    // The marks replace each other: the one from the line before has to go when the new one
    // appears. The bubble likewise returns to speech because this line does not ask for a thought
    // bubble.
    EXPECT_TRUE(shown("Question Mark"));
    EXPECT_FALSE(shown("Exclamation"));
    EXPECT_EQ(handler().dialogueBoxSprite->image, handler().speechBubble);
}

TEST_F(CutsceneScene, ANewSpeakerAfterAHiddenPortraitFadesInWithoutAFadeOut) {
    Line unseen = line(0);
    unseen.hideCharacter = true;
    unseen.changeName = true;
    unseen.nameToChange = "???";
    play({unseen, line(1)});
    untilTapCounts();
    // The hidden speaker is still Ada, index 0; only the colour is transparent and the displayed
    // name replaced.
    EXPECT_EQ(portrait().color, handler().cgColorTransparent);
    EXPECT_EQ(handler().characterName->text, "???");

    tap();
    const double tapped = now();
    float brightestDuringFadeOut = 0.0f;
    ASSERT_TRUE(run.runUntil(
        [&] {
            // Samples only the first 0.18 s. The fade in may begin at 0.2 s, and its first visible
            // frame must not be mistaken for a fade out.
            if (now() - tapped < kFade - 0.02)
                brightestDuringFadeOut = std::max(brightestDuringFadeOut, portrait().color.a);
            return handler().tapEnabled();
        },
        500));
    const double took = now() - tapped;
    EXPECT_EQ(brightestDuringFadeOut, 0.0f);
    EXPECT_EQ(portrait().image, "Bo.calm");
    EXPECT_EQ(portrait().color, handler().cgColor);
    EXPECT_EQ(handler().characterName->text, "Bo");
    // One fade's length of waiting, the fade in and 0.25 s make 0.65 s: the time of the fade out
    // is kept even though there is nothing to fade.
    EXPECT_NEAR(took, 2 * kFade + 0.25, 0.04);
}

TEST_F(CutsceneScene, TheSameSpeakerAfterAHiddenPortraitComesBackIntoView) {
    Line unseen = line(0);
    unseen.hideCharacter = true;
    // A repeated speaker gets no fade in, so the handler has to restore the colour itself or the
    // portrait would stay transparent.
    play({unseen, line(0, Emotion::HAPPY)});
    untilTapCounts();
    tap();
    untilTapCounts();
    EXPECT_EQ(portrait().image, "Ada.beaming");
    EXPECT_EQ(portrait().color, handler().cgColor);
}

TEST_F(CutsceneScene, AScenePictureFadesInWithItsLineAndOutWithTheNext) {
    Line pictured = line(0);
    pictured.showCg = true;
    pictured.sceneCg = "Gate";
    play({pictured, line(0)});
    untilTapCounts();
    // Taps may count before the picture is fully in, so it gets another fade's length to reach its
    // final colour.
    run.runSeconds(kFade);
    EXPECT_TRUE(picture().gameObject().activeSelf());
    EXPECT_EQ(picture().image, "Gate");
    EXPECT_EQ(picture().color, handler().cgColor);

    tap();
    // About 0.1 s into the 0.2 s fade out the picture is still active and half transparent. The
    // further 0.2 s below carries it past the end, where its object is switched off.
    run.runSeconds(kFade / 2);
    EXPECT_TRUE(picture().gameObject().activeSelf());
    EXPECT_GT(picture().color.a, 0.0f);
    EXPECT_LT(picture().color.a, 1.0f);
    run.runSeconds(kFade);
    EXPECT_FALSE(picture().gameObject().activeSelf());
}

TEST_F(CutsceneScene, TheEndLoadsTheNamedSceneWithItsMusic) {
    struct Case {
        const char* what;
        std::string next;
        bool battleSongAtOnce;
        int songPlaying;
        std::string loaded;
        int song;          // the music afterwards
        int currentSongId; // on the blackboard
        double pause;      // after the fade's wait
    };
    // The extra 0.7 s is expected whenever the music has to change. Only the first case has none,
    // as song 3 is already playing and is also the battle song. An unknown scene name ends on the
    // map with the map's music.
    const Case cases[] = {
        {"battle song already playing", "CombatTest", true, 3, "CombatTest", 3, 3, 0.0},
        {"battle song to start", "CombatTest", true, 0, "CombatTest", 3, 3, 0.7},
        {"battle without its song", "CombatTest", false, 2, "CombatTest", 0, 0, 0.7},
        {"back to the map", "Overworld", false, 0, "Overworld", 12, 0, 0.7},
        {"a scene the game lacks", "Nowhere", false, 0, "Overworld", 12, 0, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir caseData{"downbeat-cutscene-end"};
        // Each case gets an engine of its own, because the blackboard, the music and the loaded
        // scene would otherwise carry over from the case before.
        engine::Engine e{std::make_unique<ProcessState>(), {.dataDir = caseData.path()}};
        engine::HeadlessRunner r{e, static_cast<float>(kStep)};
        e.registerScene("Overworld", [](engine::Engine&) {});
        e.registerScene("Cutscene", scenes::buildCutscene);
        e.registerScene("CombatTest", [](engine::Engine&) {});
        CutsceneHandlerValues& values = processState(e).cutsceneHandler;
        values.playBattleSongInstantly = c.battleSongAtOnce;
        values.battleSongId = 3;
        auto cutscene = std::make_shared<CutsceneSequence>();
        cutscene->sceneToTransition = c.next;
        cutscene->dialogueList = {line(0)};
        cutscene->characterCGData = {ada()};
        values.currentCutscene = cutscene;
        e.loadSceneNow("Cutscene");
        // Set after the load, when the music object can be found, and before any frame runs, so
        // the cutscene's end meets exactly this song.
        e.find(MusicManagerScript::kObjectName)->getComponent<MusicManagerScript>()->currentSong =
            c.songPlaying;
        auto& handler = *e.find("CutsceneHandler")->getComponent<CutsceneHandler>();
        ASSERT_TRUE(r.runUntil([&] { return handler.tapEnabled(); }, 500));

        ASSERT_TRUE(r.pressButton("Tap Area"));
        r.runFrames(1);
        const double tapped = e.time().time();
        EXPECT_FALSE(processState(e).transitionFade.fadeIn);
        ASSERT_TRUE(r.runUntil([&] { return e.activeSceneName() != "Cutscene"; }, 500));
        const double wait = processState(e).transitionFade.transitionWaitTime;
        EXPECT_NEAR(e.time().time() - tapped, wait + c.pause, 0.04);
        EXPECT_EQ(e.activeSceneName(), c.loaded);
        EXPECT_EQ(processState(e).battleTurnHandler.currentSongId, c.currentSongId);
        // The song may change only after the new scene has begun, so it is given 0.8 s.
        r.runSeconds(0.8);
        EXPECT_EQ(e.find(MusicManagerScript::kObjectName)->getComponent<MusicManagerScript>()->currentSong,
                  c.song);
    }
}

TEST_F(CutsceneScene, AnEmptyCutsceneEndsASecondAfterTheSceneStarts) {
    play({});
    // The time condition keeps a flag that is already false in the first half second from ending
    // the wait early.
    ASSERT_TRUE(
        run.runUntil([&] { return !processState(engine).transitionFade.fadeIn && now() > 0.5; }, 500));
    EXPECT_NEAR(now(), 1.0, 0.03);
    ASSERT_TRUE(run.runUntil([&] { return engine.activeSceneName() == "Overworld"; }, 500));
    EXPECT_FALSE(shown("Dialogue Box"));
}

} // namespace
} // namespace game
