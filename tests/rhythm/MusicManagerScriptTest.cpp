/*
 * Covers the path of a song from the list file to playback: reading entries, filling beat maps,
 * surviving a scene change, and fading between songs. Scenes are registered as functions that
 * build a manager, then loaded, and a headless runner advances time frame by frame. Loading fills
 * the beat maps, while the start trigger acts only when frames run, so tests adjust tracks between
 * the two. The fade tests turn on one number: a switch takes effect 0.7 s after it is requested.
 */
#include "rhythm/MusicManagerScript.h"

#include "RhythmTestSupport.h"
#include "engine/HeadlessRunner.h"
#include "rhythm/ReadText.h"
#include "scenes/RhythmStageBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace game {
namespace {

using Song = SongListReader::Song;

// The counts set the length of each hit time list and so how many lines are read from its file.
// With the defaults a song has no beat map.
Song song(float volume, std::string beatMap = "", int hitTimes = 0, std::string secondMap = "",
          int secondHitTimes = 0) {
    Song s;
    s.songName = "song";
    s.volume = volume;
    s.hitTimeStampTextFile = std::move(beatMap);
    s.hitTimeStampCount = hitTimes;
    s.secondHitTimeStampTextFile = std::move(secondMap);
    s.secondHitTimeStampCount = secondHitTimes;
    return s;
}

// A music manager whose songs play 60 s of silence each.
MusicManagerScript& addManager(engine::Engine& e, const std::vector<Song>& songs, int current, bool trigger) {
    // The clips are put in after the build but before the first frame, so a track has something to
    // play when the trigger fires.
    engine::GameObject& root = buildMusicManager(e, songs, {current, trigger});
    auto& manager = *root.getComponent<MusicManagerScript>();
    for (auto& s : manager.songList)
        s.soundTrack->clip = test::silentClip(60.0);
    return manager;
}

TEST(SongListReader, KeepsABrokenEntryInPlaceSoLaterIndicesHold) {
    auto e = test::makeGame();
    const auto songs = SongListReader::read(e->resources(), e->log());
    // The middle entry of the test list is broken. It stays as a blank song because songs are
    // chosen by index: dropping it would move "Battle" from 2 to 1.
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(songs[0].songName, "Title Theme");
    EXPECT_EQ(songs[0].hitTimeStampTextFile, "BeatMaps/three-crlf.txt");
    EXPECT_EQ(songs[0].secondHitTimeStampTextFile, "") << "null means no second beat map";
    EXPECT_FLOAT_EQ(songs[0].volume, 0.8f);

    EXPECT_EQ(songs[1].songName, "") << "the broken entry is silent";
    EXPECT_EQ(songs[1].clip, "");
    EXPECT_EQ(songs[1].hitTimeStampCount, 0);
    // Both faults of the one entry are reported, so reading does not stop at the first bad field.
    EXPECT_TRUE(e->log().contains("Songs/songs.json: field \"songs[1].noteSpeed\" must be a number"));
    EXPECT_TRUE(e->log().contains("field \"songs[1].soundTrack.volume\" must be from 0 to 1"));

    EXPECT_EQ(songs[2].songName, "Battle");
    EXPECT_FALSE(songs[2].loop);
    EXPECT_EQ(songs[2].secondHitTimeStampCount, 2);
}

TEST(SongListReader, AMissingListGivesNoSongsAndADiagnostic) {
    auto e = test::makeGame();
    EXPECT_TRUE(SongListReader::read(e->resources(), e->log(), "Songs/none.json").empty());
    EXPECT_TRUE(e->log().contains("Songs/none.json"));
}

TEST(MusicManagerScript, ReadsEveryBeatMapOfTheSongListWhenCreated) {
    auto e = test::makeGame();
    MusicManagerScript* manager = nullptr;
    // The scene function runs inside loadSceneNow and passes the manager out through the captured
    // pointer, which is null until then.
    e->registerScene("Music", [&](engine::Engine& en) {
        manager = buildMusicManager(en).getComponent<MusicManagerScript>();
    });
    e->loadSceneNow("Music");
    ASSERT_EQ(manager->songList.size(), 3u);
    EXPECT_EQ(manager->songList[0].hitTimeStamp, (std::vector<float>{1.25f, 2.5f, 3.75f}))
        << "carriage returns read as line feeds";
    EXPECT_TRUE(manager->songList[1].hitTimeStamp.empty()) << "the broken entry is silent";
    EXPECT_EQ(manager->songList[2].hitTimeStamp, (std::vector<float>{10.0f, 20.0f, 30.0f, 40.0f}))
        << "only as many lines as the list is long";
    EXPECT_EQ(manager->songList[2].secondHitTimeStamp, (std::vector<float>{1.25f, 2.5f}));
    EXPECT_FLOAT_EQ(manager->songList[2].noteSpeed, 2.5f);
}

TEST(MusicManagerScript, TheGamesOwnSongsAndBeatMapsLoadCleanly) {
    auto e = test::makeGame(DOWNBEAT_CONTENT_DIR);
    MusicManagerScript* manager = nullptr;
    e->registerScene("Music", [&](engine::Engine& en) {
        manager = buildMusicManager(en).getComponent<MusicManagerScript>();
    });
    e->loadSceneNow("Music");
    // Any entry in the log counts as a failure here, and its message becomes the failure text.
    for (const auto& entry : e->log().entries())
        ADD_FAILURE() << entry.message;
    ASSERT_FALSE(manager->songList.empty());
    for (const auto& song : manager->songList) {
        SCOPED_TRACE(song.songName);
        ASSERT_NE(song.soundTrack->clip, nullptr);
        // Equal neighbours count as sorted, so two notes may share a time.
        EXPECT_TRUE(std::is_sorted(song.hitTimeStamp.begin(), song.hitTimeStamp.end()));
        // A song without a beat map has no last element to look at.
        if (!song.hitTimeStamp.empty()) {
            EXPECT_LT(song.hitTimeStamp.back(), song.soundTrack->clip->length) << "every beat is heard";
        }
    }
}

TEST(MusicManagerScript, ABadLineStopsItsListTheSongsSecondListAndEveryLaterSong) {
    auto e = test::makeGame();
    MusicManagerScript* manager = nullptr;
    e->registerScene("Music", [&](engine::Engine& en) {
        manager = &addManager(en,
                              {song(1.0f, "BeatMaps/three-lf.txt", 3),
                               song(1.0f, "BeatMaps/bad-third-line.txt", 4, "BeatMaps/three-lf.txt", 3),
                               song(1.0f, "BeatMaps/five.txt", 2)},
                              0, false);
    });
    e->loadSceneNow("Music");
    EXPECT_EQ(manager->songList[0].hitTimeStamp, (std::vector<float>{1.25f, 2.5f, 3.75f}));
    // The lists have their full length before reading starts, so unread slots are 0. Song 1 asks
    // for four times and fails on its third line: 0.5 and 1.0 stay, the other two remain 0.
    EXPECT_EQ(manager->songList[1].hitTimeStamp, (std::vector<float>{0.5f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(manager->songList[1].secondHitTimeStamp, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    // This map is readable, as the ReadText test shows; the zeros come only from the failure in
    // the song before it.
    EXPECT_EQ(manager->songList[2].hitTimeStamp, (std::vector<float>{0.0f, 0.0f}));
    // Songs are counted from 0 and lines from 1, so this is the second song and its third line.
    EXPECT_TRUE(e->log().contains("BeatMaps/bad-third-line.txt (hitTimeStampTextFile of song 1"));
    EXPECT_TRUE(e->log().contains("line 3 is not a hit time: \"late\""));
    EXPECT_TRUE(e->log().contains("songs after song 1 were not read"));
}

TEST(MusicManagerScript, TheFirstManagerKeepsPlayingAcrossScenesAndALaterOneRemovesItself) {
    auto e = test::makeGame();
    MusicManagerScript* first = nullptr;
    MusicManagerScript* second = nullptr;
    e->registerScene("A", [&](engine::Engine& en) {
        // Both scenes offer the same songs, but the second asks for song 1. If its manager took
        // over, the current song would show it.
        first = &addManager(en, {song(0.6f), song(0.9f)}, 0, true);
    });
    e->registerScene("B", [&](engine::Engine& en) {
        second = &addManager(en, {song(0.6f), song(0.9f)}, 1, true);
    });
    e->loadSceneNow("A");
    engine::HeadlessRunner run(*e);
    run.runSeconds(2.0);
    engine::AudioSource* playing = first->currentTrack();
    ASSERT_TRUE(playing->isPlaying());
    EXPECT_FLOAT_EQ(first->originalVolume, 0.6f);

    e->loadScene("B");
    // loadScene, unlike loadSceneNow, leaves the change to the coming frames, which also give the
    // later manager time to find the first and go.
    run.runFrames(3);
    EXPECT_EQ(e->activeSceneName(), "B");
    EXPECT_EQ(MusicManagerScript::find(*e, "test"), first);
    // Had the second manager stayed, its own object and two songs would raise the count to six.
    EXPECT_EQ(e->findAllWithTag("Untagged").size(), 3u) << "the kept manager and its two songs";
    EXPECT_TRUE(playing->isPlaying()) << "not restarted, not interrupted";
    // Two seconds were played in scene A, so a track restarted in B would be only a few frames in.
    EXPECT_GT(playing->time(), 2.0);
    EXPECT_EQ(first->currentSong, 0);
    (void)second;
}

// The trigger flips the track's state rather than starting it: a stopped song plays and a playing
// one stops. Without the trigger, or with the track disabled, the state stays as it was.
TEST(MusicManagerScript, TheTriggerTogglesAnEnabledSongWhenTheManagerStarts) {
    struct Case {
        bool trigger;
        bool enabled;
        bool alreadyPlaying;
        bool playingAfter;
    };
    const Case cases[] = {
        {true, true, false, true},   {true, true, true, false}, {true, false, false, false},
        {false, true, false, false}, {false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "trigger " << c.trigger << " enabled " << c.enabled
                                          << " playing " << c.alreadyPlaying);
        auto e = test::makeGame();
        MusicManagerScript* manager = nullptr;
        e->registerScene("A",
                         [&](engine::Engine& en) { manager = &addManager(en, {song(1.0f)}, 0, c.trigger); });
        e->loadSceneNow("A");
        engine::AudioSource* track = manager->currentTrack();
        if (c.alreadyPlaying)
            track->play();
        // Has to come before the first frame, because that is when the manager starts and looks at
        // the track.
        track->setEnabled(c.enabled);
        engine::HeadlessRunner run(*e);
        run.runFrames(1);
        EXPECT_EQ(track->isPlaying(), c.playingAfter);
    }
}

// A running game with songs of volume 0.8, 0.5 and 0.3, the first of which has played for one
// second. The engine is declared before the runner, which is built from it. The scene function
// keeps a pointer to this object, so it must not be moved.
struct MusicScene {
    std::unique_ptr<engine::Engine> engine = test::makeGame();
    MusicManagerScript* manager = nullptr;
    engine::HeadlessRunner run{*engine};

    MusicScene() {
        engine->registerScene("A", [this](engine::Engine& en) {
            manager = &addManager(en, {song(0.8f), song(0.5f), song(0.3f)}, 0, true);
        });
        engine->loadSceneNow("A");
        run.runSeconds(1.0);
    }
    // The fade flag lives in the process state, not in the manager, so overlapping switches share
    // it.
    bool fading() const { return processState(*engine).musicManagerScript.musicFade; }
    engine::AudioSource& track(int i) const { return *manager->songList[static_cast<size_t>(i)].soundTrack; }
};

TEST(MusicManagerScript, ChangeVolumeEasesTheSongAndTheNextSwitchRestoresTheConfiguredVolume) {
    MusicScene s;
    EXPECT_NEAR(s.track(0).volume(), 0.8f, 1e-6f);
    // The lowered volume is temporary: song 0 goes from 0.8 to 0.2, and the switch below must put
    // it back to 0.8, not to the 0.2 it had last.
    s.manager->ChangeVolume(0.2f);
    s.run.runFrames(1);
    EXPECT_LT(s.track(0).volume(), 0.8f);
    EXPECT_GT(s.track(0).volume(), 0.2f) << "eased, not set";
    s.run.runSeconds(1.0);
    EXPECT_NEAR(s.track(0).volume(), 0.2f, 1e-3f);

    s.manager->SwitchSong(1);
    // Just past the 0.7 s of the switch, when the old song is already reset and the new one has
    // only begun to rise.
    s.run.runSeconds(0.75);
    EXPECT_EQ(s.manager->currentSong, 1);
    EXPECT_NEAR(s.track(0).volume(), 0.8f, 1e-6f) << "the old song is put back to its own volume";
    s.run.runSeconds(1.5);
    EXPECT_NEAR(s.track(1).volume(), 0.5f, 1e-3f);
}

TEST(MusicManagerScript, SwitchingToTheCurrentSongFadesItStopsItAndStartsItAgainFromSilence) {
    MusicScene s;
    const double before = s.track(0).time();
    s.manager->SwitchSong(0);
    EXPECT_TRUE(s.fading());
    // Still short of 0.7 s, so the song must be quiet but not yet stopped. The bound below is 0.8
    // times 0.3, or 0.24.
    s.run.runSeconds(0.6);
    EXPECT_TRUE(s.fading());
    EXPECT_LT(s.track(0).volume(), 0.8f * 0.3f) << "fading toward silence";
    EXPECT_GT(s.track(0).time(), before) << "still the same play-through";
    s.run.runUntil([&] { return !s.fading(); }, 30);
    // The scene had run for 1 s when the switch was asked for, so the fade cannot end before 1.7
    // s.
    EXPECT_GE(s.engine->time().time(), 1.0 + 0.7);
    EXPECT_FLOAT_EQ(s.track(0).volume(), 0.0f) << "starts again from silence";
    // The runner stops as soon as the fade is over, so the restarted track has hardly advanced;
    // without the restart its time would be above one second.
    EXPECT_LT(s.track(0).time(), 0.02) << "from the start";
    EXPECT_TRUE(s.track(0).isPlaying());
    s.run.runSeconds(1.0);
    EXPECT_NEAR(s.track(0).volume(), 0.8f, 1e-3f);
}

// Each switch keeps its own clock. The first, asked for at 0, is due at 0.7 s; the second, asked
// for at 0.3 s, is due at 1.0 s. The checks fall at 0.75 s and 1.05 s, so each sees one more
// switch completed.
TEST(MusicManagerScript, TwoSwitchesInFlightBothCompleteAndTheLaterRequestWins) {
    MusicScene s;
    s.manager->SwitchSong(1);
    s.run.runSeconds(0.3);
    s.manager->SwitchSong(2);
    s.run.runSeconds(0.45); // past the first switch's 0.7 s
    EXPECT_EQ(s.manager->currentSong, 1);
    EXPECT_FALSE(s.fading()) << "the first switch ended the fade";
    EXPECT_FALSE(s.track(0).isPlaying());
    EXPECT_TRUE(s.track(1).isPlaying());
    s.run.runSeconds(0.3);
    EXPECT_EQ(s.manager->currentSong, 2);
    EXPECT_FALSE(s.track(1).isPlaying());
    // Song 1 was replaced while still rising, yet it is left at its configured volume, ready for
    // the next time it is chosen.
    EXPECT_FLOAT_EQ(s.track(1).volume(), 0.5f);
    EXPECT_TRUE(s.track(2).isPlaying());
    EXPECT_FLOAT_EQ(s.manager->originalVolume, 0.3f);
}

TEST(MusicManagerScript, ASwitchToASongOutsideTheListIsReportedAndChangesNothing) {
    MusicScene s;
    s.manager->SwitchSong(7);
    // Longer than a switch takes, so one that had wrongly been accepted would show by now. Valid
    // indices here are 0 to 2.
    s.run.runSeconds(1.0);
    EXPECT_FALSE(s.fading());
    EXPECT_EQ(s.manager->currentSong, 0);
    EXPECT_TRUE(s.track(0).isPlaying());
    EXPECT_TRUE(s.engine->log().contains("no song 7 in a list of 3"));
}

TEST(ReadText, LogsTheFirstFourLinesAndReadsTheMapAgain) {
    struct Case {
        const char* beatMap;
        bool reads;
    };
    for (const Case& c : {Case{"BeatMaps/five.txt", true}, Case{"BeatMaps/three-lines.txt", false}}) {
        SCOPED_TRACE(c.beatMap);
        auto e = test::makeGame();
        MusicManagerScript* manager = nullptr;
        e->registerScene("A", [&](engine::Engine& en) {
            manager = &addManager(en, {song(1.0f, c.beatMap, 3)}, 0, false);
            en.createObject("Reader").addComponent<ReadText>();
        });
        e->loadSceneNow("A");
        // Loading the scene has already filled this list. Overwriting it with -1 shows whether the
        // reader component fills it again.
        manager->songList[0].hitTimeStamp = {-1.0f, -1.0f, -1.0f};
        engine::HeadlessRunner run(*e);
        run.runFrames(1);
        if (c.reads) {
            EXPECT_TRUE(e->log().contains("line 0: 10"));
            EXPECT_TRUE(e->log().contains("line 3: 40"));
            // Four lines are logged, numbered from 0, but the list still takes only the three it
            // has room for.
            EXPECT_EQ(manager->songList[0].hitTimeStamp, (std::vector<float>{10.0f, 20.0f, 30.0f}));
        } else {
            // With too few lines to log, the component gives up before reading the map again, so
            // the -1s remain.
            EXPECT_TRUE(e->log().contains("fewer than 4"));
            EXPECT_EQ(manager->songList[0].hitTimeStamp, (std::vector<float>{-1.0f, -1.0f, -1.0f}));
        }
    }
}

} // namespace
} // namespace game
