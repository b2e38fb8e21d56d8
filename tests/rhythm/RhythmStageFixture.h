#pragma once

#include "RhythmTestSupport.h"
#include "combat/ActiveUnits.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Animator.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/NoteHandler.h"
#include "scenes/RhythmStageBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

// A small stage scene: one song, a player and an enemy figure, the sound manager, and the rhythm
// stage as the battle scene builds it, with the fixture's tuning (missTime 1.0, perfectTimeRange
// 0.25, switchSceneDelay 1.0). No battle object: the end sequence reports that and stops.
struct StageOptions {
    std::string beatMap = "BeatMaps/one-to-twenty.txt";
    int hitTimes = 20;
    double songLength = 25.0;
};

struct StageFixture {
    using Options = StageOptions;

    std::vector<RecordingAudio::Shot> sounds;
    std::unique_ptr<engine::Engine> engine = makeGame();
    engine::HeadlessRunner run{*engine};
    MusicManagerScript* music = nullptr;
    RhythmStage stage;
    PlayerStateManager* player = nullptr;
    EnemyStateManager* enemy = nullptr;
    // Stands in for the battle object, which owns the current player and enemy.
    ActiveUnits units;
    engine::Animator* anim = nullptr;
    // Game time at which the song's position was 0.
    double songStart = 0.0;

    explicit StageFixture(Options options = Options()) {
        engine->audio().setBackend(std::make_unique<RecordingAudio>(sounds));
        engine->registerScene("Stage", [&](engine::Engine& e) {
            engine::GameObject& canvas = e.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            SongListReader::Song song;
            song.songName = "Test Song";
            song.artist = "The Fixtures";
            song.hitTimeStampTextFile = options.beatMap;
            song.hitTimeStampCount = options.hitTimes;
            music = buildMusicManager(e, {song}, {0, false}).getComponent<MusicManagerScript>();
            music->songList[0].soundTrack->clip = silentClip(options.songLength);
            buildSoundManager(e);

            engine::GameObject& figure = e.createObject("Player Figure");
            figure.setTag("Player");
            player = &figure.addComponent<PlayerStateManager>();
            player->player->currHP = 100;
            anim = &figure.addComponent<engine::Animator>();
            anim->setController(
                engine::AnimatorController::load(e.resources(), e.log(), "Animations/TestPlayer"));
            engine::GameObject& foe = e.createObject("Enemy Figure");
            foe.setTag("Enemy");
            enemy = &foe.addComponent<EnemyStateManager>();
            enemy->enemy.currHP = 100;

            units = {player, enemy};
            stage = buildRhythmStage(e, {&canvas, nullptr, nullptr, {}, &units});
        });
        engine->loadSceneNow("Stage");
        run.runFrames(1);
    }

    ProcessState& state() { return processState(*engine); }
    NoteGenerator& spawner() { return *stage.noteGenerator; }
    engine::AudioSource& song() { return *music->songList[0].soundTrack; }
    double songTime(double gameTime) const { return gameTime - songStart; }

    void startSong() {
        song().play();
        songStart = engine->time().time();
    }
    void playSongUntil(double position) {
        startSong();
        ASSERT_TRUE(run.runUntil([&] { return song().time() >= position; }, 100000));
    }
    // What the rhythm hand-off does: the move's counts, then the stage shown.
    void open(int minimumNoteReq, int comboNoteAmount) {
        spawner().numberOfNotes = minimumNoteReq + comboNoteAmount;
        NoteGeneratorValues& counts = state().noteGenerator;
        counts.prerequisiteNoteCount = 0;
        counts.comboNoteCount = 0;
        counts.minNoteReq = minimumNoteReq;
        counts.comboNoteNo = comboNoteAmount;
        stage.rhythmStageObject->setActive(true);
        stage.rhythmGameControllers->setActive(true);
    }
    bool stageOpen() const { return stage.rhythmGameControllers->activeSelf(); }

    std::vector<NoteHandler*> shownNotes() const {
        std::vector<NoteHandler*> notes;
        for (engine::GameObject* o : engine->findAllWithTag(NoteGenerator::kNoteTag))
            notes.push_back(o->getComponent<NoteHandler>());
        return notes;
    }
    // Runs until a note is shown that was not shown before (a pooled copy shown again counts as new);
    // nullptr after maxFrames.
    NoteHandler* nextNote(int maxFrames = 2000) {
        std::vector<std::pair<NoteHandler*, double>> before;
        for (NoteHandler* n : shownNotes())
            before.emplace_back(n, n->shownAt());
        NoteHandler* found = nullptr;
        run.runUntil(
            [&] {
                for (NoteHandler* n : shownNotes())
                    if (std::find(before.begin(), before.end(), std::make_pair(n, n->shownAt())) ==
                        before.end())
                        found = n;
                return found != nullptr;
            },
            maxFrames);
        return found;
    }
    // A tap on the note at exactly this age, whatever the frame it lands in.
    void tapAtAge(NoteHandler& note, double age,
                  engine::HeadlessRunner::Pointer pointer = engine::HeadlessRunner::Pointer::Touch) {
        game::test::tapAtAge(run, *engine, note, age, pointer);
    }
    bool triggered(const char* trigger) const { return anim->isTriggerSet(trigger); }
    bool played(const char* sound) const {
        return std::find_if(sounds.begin(), sounds.end(), [&](auto& s) { return s.path == sound; }) !=
               sounds.end();
    }
    // The judgement label with that tag, when one is shown.
    bool labelShown(const char* tag) const { return engine->findWithTag(tag) != nullptr; }
    std::string comboText() const {
        return stage.noteGenerator->comboCountUI->child(1)->getComponent<engine::Text>()->text;
    }
};

} // namespace game::test
