#include "rhythm/NoteGenerator.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteHandler.h"
#include "rhythm/RhythmObjectPooling.h"
#include "rhythm/RhythmStageListener.h"
#include "rhythm/SoundManagerScript.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

void setText(engine::Text* label, const std::string& text) {
    if (label)
        label->text = text;
}

} // namespace

void NoteGenerator::onCreate() {
    engine::Engine& e = engine();
    // Each battle starts the combo streak from 0; within it, only a miss resets it.
    processState(e).comboCount.comboCountNumber = 0;
    if (engine::GameObject* o = e.find(MusicManagerScript::kObjectName))
        musicManagerScript = o->getComponent<MusicManagerScript>();
}

void NoteGenerator::onEnable() {
    engine::Engine& e = engine();
    bool playing = false;
    songPosition(&playing);
    if (playing)
        processState(e).noteGenerator.startSpawn = true;
    startSpawning = false;
    spawnTimeList.clear();
    loopedSpawnTime.clear();
    stageNotes = numberOfNotes;
    endPending = false;
    // A stage that opens without its song gets a start note, with the song credits on the battle's first.
    if (!playing && firstTurnWaitRan)
        startRoutine(showStartNote(0.5));
}

void NoteGenerator::onStart() {
    startRoutine(FirstTurnWait());
}

bool NoteGenerator::songPlaying() const {
    bool playing = false;
    songPosition(&playing);
    return playing;
}

double NoteGenerator::songPosition(bool* playing) const {
    const engine::AudioSource* track = musicManagerScript ? musicManagerScript->currentTrack() : nullptr;
    if (playing)
        *playing = track && track->isPlaying();
    return track ? track->time() : 0.0;
}

void NoteGenerator::onUpdate() {
    bool playing = false;
    const double t = songPosition(&playing);
    if (processState(engine()).noteGenerator.startSpawn)
        chooseNotes(t, playing);
    if (startSpawning) {
        if (t < lastPosition)
            songStartedOver = true;
        lastPosition = t;
        spawnDueNotes(t);
    }
    endCheck();
    hpCheck();
}

int NoteGenerator::startIndex(const std::vector<float>& hitTimes, double songPosition, bool playing) {
    const double d = playing ? songPosition + kLeadIn : songPosition;
    int start = 0;
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < hitTimes.size(); ++i) {
        const double distance = d - hitTimes[i];
        if (distance >= 0.0 && distance <= best) { // on a tie the later beat wins
            best = distance;
            start = static_cast<int>(i);
        }
    }
    return start;
}

NoteGenerator::ShowTimes NoteGenerator::showTimes(const std::vector<float>& hitTimes, int start, int notes,
                                                  float missTime) {
    ShowTimes times;
    const int count = static_cast<int>(hitTimes.size());
    const auto add = [&](std::vector<float>& list, int index) {
        const float show = hitTimes[static_cast<size_t>(index)] - missTime / 2.0f;
        if (show > 0.0f)
            list.push_back(show);
    };
    if (start + notes + 1 <= count) {
        for (int i = start; i <= start + notes; ++i)
            add(times.spawn, i);
        return times;
    }
    for (int i = start; i < count; ++i)
        add(times.spawn, i);
    // A beat map shorter than the move gives what it has.
    const int last = std::min(start + notes - count, count - 1);
    for (int i = 0; i <= last; ++i)
        add(times.looped, i);
    return times;
}

void NoteGenerator::chooseNotes(double t, bool playing) {
    const auto* song = musicManagerScript ? musicManagerScript->current() : nullptr;
    const std::vector<float> none;
    const std::vector<float>& h = song ? song->hitTimeStamp : none;
    if (h.empty())
        engine().log().error("NoteGenerator: the current song has no hit times; the stage shows no notes");
    const int start = startIndex(h, t, playing);
    engine().log().info("Start at " + std::to_string(start));
    ShowTimes times = showTimes(h, start, numberOfNotes, missTime);
    spawnTimeList = std::move(times.spawn);
    loopedSpawnTime = std::move(times.looped);

    // The last entry of the spawn list only bounds it. Skipped show times and a short beat map leave
    // fewer notes than the move has; the stage then ends after those.
    const int fromSpawnList = std::max(static_cast<int>(spawnTimeList.size()) - 1, 0);
    stageNotes = std::min(numberOfNotes, fromSpawnList + static_cast<int>(loopedSpawnTime.size()));

    processState(engine()).noteGenerator.startSpawn = false;
    startSpawning = true;
    songStartedOver = false;
    lastPosition = t;
}

void NoteGenerator::spawnDueNotes(double t) {
    const int fromSpawnList = std::max(static_cast<int>(spawnTimeList.size()) - 1, 0);
    const double frame = engine().time().deltaTime();
    // A note is shown as if at its show time, however late in the frame that fell, but never before
    // the previous frame: a note that was due long ago appears fresh.
    const auto lateness = [&](double show) { return std::clamp(t - show, 0.0, frame); };
    if (noteIndex < fromSpawnList) {
        const double show = spawnTimeList[static_cast<size_t>(noteIndex)];
        // Once the song has started over, what is left of the spawn list is overdue.
        if (songStartedOver || t >= show) {
            placeNote(songStartedOver ? 0.0 : lateness(show));
            ++noteIndex;
        }
    }
    // The looped notes come from the start of the beat map, so they wait for the song to start over.
    if (!loopedSpawnTime.empty() && noteIndex >= fromSpawnList && noteIndex < stageNotes && songStartedOver) {
        const double show = loopedSpawnTime[static_cast<size_t>(noteIndex - fromSpawnList)];
        if (t >= show) {
            placeNote(lateness(show));
            ++noteIndex;
        }
    }
}

engine::Vec2 NoteGenerator::drawPosition() {
    engine::Random& random = engine().random();
    const float x = random.range(kSpawnMinX, kSpawnMaxX);
    const float y = random.range(kSpawnMinY, kSpawnMaxY);
    return {x, y};
}

void NoteGenerator::placeNote(double late) {
    engine::Vec2 candidate = drawPosition();
    // Each shown note in turn pushes the candidate away; a redraw is checked against that note and the
    // ones after it.
    for (engine::GameObject* note : engine().findAllWithTag(kNoteTag))
        while (engine::Vec2::distance(candidate, note->worldPosition()) < kMinimumSpacing)
            candidate = drawPosition();
    DisplayNote(kNoteTag, candidate, late);
}

void NoteGenerator::DisplayNote(std::string_view pooledObjectName, engine::Vec2 spawnPos, double late) {
    RhythmObjectPooling* pool = RhythmObjectPooling::script(engine());
    engine::GameObject* copy = pool ? pool->GetPooledObjects(pooledObjectName) : nullptr;
    if (!copy)
        return;
    copy->setWorldPosition(spawnPos);
    if (auto* note = copy->getComponent<NoteHandler>())
        note->appearedLate(late);
    copy->setActive(true);
}

void NoteGenerator::endCheck() {
    if (noteIndex < stageNotes || engine().findWithTag(kNoteTag))
        return;
    const NoteGeneratorValues& counts = processState(engine()).noteGenerator;
    bool& criticalMove = processState(engine()).combatManager.criticalMove;
    const bool crit = listener && listener->criticalUnderway();
    if (counts.comboNoteCount >= counts.comboNoteNo && !criticalMove && !crit) {
        criticalMove = true;
        startRoutine(TriggerCritical());
    } else if (counts.comboNoteCount < counts.comboNoteNo && !crit) {
        EndRhythmGame();
    }
}

void NoteGenerator::hpCheck() {
    if (!startSpawning)
        return;
    if (listener && listener->unitDown())
        CancelRhythmGame();
}

void NoteGenerator::CancelRhythmGame() {
    for (engine::GameObject* note : engine().findAllWithTag(kNoteTag)) {
        note->setActive(false);
        if (!missParticle.empty())
            if (engine::GameObject* effect = engine().instantiate(missParticle))
                effect->setWorldPosition(note->worldPosition());
    }
    if (listener)
        listener->stageCancelled();
    startSpawning = false;
    switchSceneDelay += kCancelDelay;
    EndRhythmGame();
}

engine::Routine NoteGenerator::TriggerCritical() {
    if (rhythmStageObject)
        rhythmStageObject->setActive(false);
    co_await engine::wait(0.5);
    SoundManagerScript::PlaySound(engine(), "magic1");
    if (criticalFX)
        criticalFX->setActive(true);
    co_await engine::wait(1.8);
    if (listener)
        listener->criticalStrike();
}

void NoteGenerator::EndRhythmGame(engine::Component& runner) {
    // A stage already handed back is not ended again: a critical move's own end can come after a
    // fallen enemy's cancel has closed the stage, and a second hand-back would win the battle twice.
    if (endPending || !gameObject().activeInHierarchy())
        return;
    endPending = true;
    if (!runner.startRoutine(endSequence()))
        endPending = false; // the runner is not in the scene; it was reported
}

engine::Routine NoteGenerator::endSequence() {
    co_await engine::wait(switchSceneDelay);
    if (comboCountUI)
        comboCountUI->setActive(false);
    // The battle closes the stage when it takes the turn back; a sequence this spawner still runs
    // ends with it.
    const bool handedBack = listener && listener->stageEnded();
    if (handedBack)
        noteIndex = 0;
    endPending = false;
}

engine::Routine NoteGenerator::FirstTurnWait() {
    BattleTurnHandler& turn = processState(engine()).battleTurnHandler;
    bool playing = false;
    songPosition(&playing);
    firstTurnWaitRan = true;
    if (!turn.battleSongIsPlaying && !playing) {
        co_await engine::wait(0.5);
        showCredits();
        co_await engine::wait(3.0);
        turn.battleSongIsPlaying = true;
        DisplayNote(kNoteTag, drawPosition());
    } else if (!turn.battleSongIsPlaying) {
        co_await engine::wait(0.25);
        showCredits();
        turn.battleSongIsPlaying = true;
    } else if (!playing) {
        co_await showStartNote(0.5);
    }
}

engine::Routine NoteGenerator::showStartNote(double delay) {
    co_await engine::wait(delay);
    DisplayNote(kNoteTag, drawPosition());
}

void NoteGenerator::showCredits() {
    if (!songCredits)
        return;
    songCredits->setActive(true);
    const auto* song = musicManagerScript ? musicManagerScript->current() : nullptr;
    setText(songTitle, song ? song->songName : "");
    setText(songArtist, "By: " + (song ? song->artist : std::string()));
}

engine::GameObject* NoteGenerator::touchTarget(const engine::Touch& touch) {
    engine::Engine& e = engine();
    if (touchFrame != e.time().frameCount()) {
        touchFrame = e.time().frameCount();
        touchHits.clear();
    }
    for (const TouchHit& hit : touchHits)
        if (hit.fingerId == touch.fingerId && hit.timestamp == touch.timestamp)
            return hit.note;
    const auto hit = e.pointQuery(e.camera().screenToWorld(touch.position));
    engine::GameObject* note = hit && hit->tag == kNoteTag ? &hit->area->gameObject() : nullptr;
    touchHits.push_back({touch.fingerId, touch.timestamp, note});
    return note;
}

} // namespace game
