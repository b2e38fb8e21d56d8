#pragma once

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class MusicManagerScript;
class RhythmStageListener;

// Runs the rhythm stage of each player move, on "Note Manager": picks the beats of the battle song that
// become the move's notes, shows each note at a random place half a lifetime before its beat (so its
// perfect moment falls on the beat), notices when the move's notes are all done, and then plays the
// critical sequence or ends the stage. Enabled each time a stage opens. What happens in the stage is
// reported to its listener; the battle there decides what comes next.
class NoteGenerator : public engine::Component {
public:
    static constexpr const char* kObjectName = "Note Manager";
    static constexpr const char* kNoteTag = "New Single Tap Note";
    // How far ahead of the song the first beat is looked for.
    static constexpr double kLeadIn = 2.0;
    // Where notes appear, in world units.
    static constexpr float kSpawnMinX = -2.16f;
    static constexpr float kSpawnMaxX = 2.17f;
    static constexpr float kSpawnMinY = -2.72f;
    static constexpr float kSpawnMaxY = 0.41f;
    // Least distance between a new note and each note already shown.
    static constexpr float kMinimumSpacing = 0.75f;
    static constexpr float kCancelDelay = 0.5f;

    // Notes of the current move: its minimum plus its combo notes.
    int numberOfNotes = 0;
    // Notes shown so far in this stage.
    int noteIndex = 0;
    // Show times in seconds of song position: from the chosen beat on, and, when the stage runs past
    // the end of the beat map, from its start.
    std::vector<float> spawnTimeList;
    std::vector<float> loopedSpawnTime;
    MusicManagerScript* musicManagerScript = nullptr;
    // A note's lifetime and the width of its perfect window, in seconds.
    float missTime = 1.0f;
    float perfectTimeRange = 0.25f;
    // Combo display; its child 1 holds the combo text.
    engine::GameObject* comboCountUI = nullptr;
    // Wait at the start of the end sequence; each cancel adds half a second for the rest of the scene.
    float switchSceneDelay = 0.0f;
    engine::GameObject* rhythmStageObject = nullptr;
    engine::GameObject* criticalFX = nullptr;
    // Set in the scene: hears every judged note and the stage's end.
    RhythmStageListener* listener = nullptr;
    // Song credits, with the song's title and artist.
    engine::GameObject* songCredits = nullptr;
    engine::Text* songTitle = nullptr;
    engine::Text* songArtist = nullptr;
    // Template of the effect left where a cancelled note was.
    std::string missParticle;

    // Shows a free pooled copy with that tag at a world position; late is how long ago its show time
    // passed (see NoteHandler::appearedLate).
    void DisplayNote(std::string_view pooledObjectName, engine::Vec2 spawnPos, double late = 0.0);
    // Ends the stage early: every shown note vanishes unjudged, then the end sequence.
    void CancelRhythmGame();
    // Starts the end sequence, run by `runner` (the spawner itself, or the player unit after a critical
    // move), unless one is already pending.
    void EndRhythmGame(engine::Component& runner);
    void EndRhythmGame() { EndRhythmGame(*this); }
    engine::Routine TriggerCritical();
    // Song credits and the start note on the first stage of a battle.
    engine::Routine FirstTurnWait();

    // The beat the stage starts from: the last hit time at or before the song position (looking kLeadIn
    // ahead while the song plays); on a tie the later beat; 0 when every hit time lies ahead.
    static int startIndex(const std::vector<float>& hitTimes, double songPosition, bool playing);
    struct ShowTimes {
        std::vector<float> spawn;
        std::vector<float> looped;
    };
    // The show times of `notes` notes from `start` on: each hit time less half a note's lifetime,
    // those at or before 0 left out. Past the end of the beat map they continue from its start.
    static ShowTimes showTimes(const std::vector<float>& hitTimes, int start, int notes, float missTime);

    // Number of notes this stage shows: the move's, or fewer when the beat map cannot give them all.
    int stageNoteCount() const { return stageNotes; }
    // The note under a touch that began this frame, looked up once for every note that asks: so one
    // finger judges the one note in front, even where notes overlap.
    engine::GameObject* touchTarget(const engine::Touch& touch);
    // A position in the spawn area.
    engine::Vec2 drawPosition();
    bool songPlaying() const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

private:
    void chooseNotes(double t, bool playing);
    void spawnDueNotes(double t);
    void placeNote(double late);
    void endCheck();
    void hpCheck();
    void showCredits();
    engine::Routine showStartNote(double delay);
    engine::Routine endSequence();
    double songPosition(bool* playing) const;

    bool startSpawning = false;
    int stageNotes = 0;
    // The song has started over since the notes were chosen, so the looped notes are due.
    bool songStartedOver = false;
    double lastPosition = 0.0;
    bool endPending = false;
    // The credits sequence has run: later stages that open without their song get only a start note.
    bool firstTurnWaitRan = false;
    struct TouchHit {
        int fingerId;
        double timestamp;
        engine::GameObject* note;
    };
    uint64_t touchFrame = 0;
    std::vector<TouchHit> touchHits;
};

} // namespace game
