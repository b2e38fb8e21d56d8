/*
 * Ages one pooled note from its showing to its tap or miss. onEnable fixes the moment the note
 * counts as shown and schedules both the turn to shrinking and the miss; onUpdate animates from
 * the clock and looks for touches. Touches and other presses both end in tap(), which measures the
 * age from the input's timestamp and hands it to HandleAccuracyCheck through timer, or calls Fail
 * when the lifetime is over. Either ending hides the note and reports the judgement, and onDisable
 * resets the state for the next showing.
 */
#include "rhythm/NoteHandler.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/Judgement.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/RhythmStageListener.h"
#include "rhythm/TapFeedback.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <cmath>

namespace game {

void NoteHandler::onCreate() {
    isOnAndroid = true;
    findStage();
}

// The stage's objects are hidden while no move is played, and the pool makes its notes before the
// first move; so a note finds what it works with when it is first shown, if not already when made.
void NoteHandler::findStage() {
    engine::Engine& e = engine();
    // The timing is copied only when the generator is found here; one that is already assigned
    // leaves the note's own values in place.
    if (!noteSpawnManagerScript)
        if (engine::GameObject* o = e.find(NoteGenerator::kObjectName))
            if ((noteSpawnManagerScript = o->getComponent<NoteGenerator>())) {
                missTime = noteSpawnManagerScript->missTime;
                perfectTimeRange = noteSpawnManagerScript->perfectTimeRange;
            }
    if (!musicManagerScript)
        if (engine::GameObject* o = e.find(MusicManagerScript::kObjectName))
            musicManagerScript = o->getComponent<MusicManagerScript>();
}

void NoteHandler::onEnable() {
    findStage();
    // Read again at each showing: onDisable has put the indicator back by then, so a reused note
    // does not take its last end position as the start.
    if (indicatorRight)
        indicatorOrigPos = indicatorRight->localPosition();
    spawned = true;
    // A late note is backdated and its calls come sooner: with missTime 1.0 and 0.1 s of lateness,
    // shrinking starts in 0.4 s and the miss falls in 0.9 s. The lateness is then cleared so that
    // the next showing does not inherit it.
    shownAt_ = engine().time().time() - pendingLateness;
    const double late = pendingLateness;
    pendingLateness = 0.0;
    hitHintCall = invoke([this] { hitHint(); }, missTime * 0.5 - late);
    failCall = invoke([this] { Fail(); }, missTime - late);
}

void NoteHandler::onDisable() {
    // The same note is shown again later, so a call left pending from this showing could fail the
    // next one early.
    cancelInvoke(hitHintCall);
    cancelInvoke(failCall);
    spawned = false;
    if (indicatorLeft)
        indicatorLeft->setLocalPosition({-indicatorOrigPos.x, indicatorOrigPos.y});
    if (indicatorRight)
        indicatorRight->setLocalPosition(indicatorOrigPos);
    startShrink = false;
    timer = 0.0f;
    if (noteGO)
        noteGO->setLocalScale({0.0f, 0.0f});
}

void NoteHandler::onUpdate() {
    // The age follows the clock from the moment the note counts as shown, so the first frame also
    // makes up for a late appearance.
    const float age = static_cast<float>(engine().time().time() - shownAt_);
    const float dt = age - timer;
    timer = age;
    const float half = missTime * 0.5f;
    if (noteGO) {
        // Covers origScale.x in half a lifetime: at full size 1.0 and missTime 1.0, a step of 0.1
        // s changes the size by 0.2, on both axes alike.
        const float rate = dt * origScale.x / half;
        engine::Vec2 size = noteGO->localScale();
        if (startShrink) {
            if (size.x > 0.0f && size.y > 0.0f)
                size = {size.x - rate, size.y - rate};
        } else if (size.x < origScale.x && size.y < origScale.y) {
            size = {size.x + rate, size.y + rate};
        }
        noteGO->setLocalScale(size);
    }
    if (spawned) {
        const float step = std::fabs(dt * (indicatorOrigPos.x - targetPos.x) / half);
        moveIndicator(indicatorLeft, {-targetPos.x, targetPos.y}, step);
        moveIndicator(indicatorRight, targetPos, step);
    }
    if (isOnAndroid)
        scanTouches();
}

void NoteHandler::moveIndicator(engine::GameObject* indicator, engine::Vec2 target, float step) {
    if (!indicator)
        return;
    const engine::Vec2 from = indicator->localPosition();
    const float distance = engine::Vec2::distance(from, target);
    // Landing on the target when it is within one step prevents overshooting and keeps a distance
    // of 0 out of the division.
    indicator->setLocalPosition(distance <= step ? target : from + (target - from) * (step / distance));
}

void NoteHandler::scanTouches() {
    engine::Engine& e = engine();
    for (const engine::Touch& touch : e.input().touches()) {
        // A finger that came down before the note was shown must not judge it.
        if (touch.phase != engine::TouchPhase::Began || touch.timestamp < shownAt_)
            continue;
        engine::GameObject* target = nullptr;
        if (noteSpawnManagerScript) {
            target = noteSpawnManagerScript->touchTarget(touch);
        } else if (const auto hit = e.pointQuery(e.camera().screenToWorld(touch.position));
                   hit && hit->tag == NoteGenerator::kNoteTag) {
            target = &hit->area->gameObject();
        }
        if (target == &gameObject()) {
            // Either outcome of tap() hides this note, so the remaining touches are left alone and
            // one showing gets one judgement.
            tap(touch.timestamp);
            return;
        }
    }
}

void NoteHandler::onPress(const engine::Press& press) {
    if (press.fromTouch() && isOnAndroid)
        return; // judged from the touch list
    if (press.timestamp < shownAt_)
        return;
    tap(press.timestamp);
}

void NoteHandler::tap(double timestamp) {
    // The player's audio offset moves the tap back to the moment they heard.
    const double offset = processState(engine()).settings.audioOffsetSeconds();
    // Shown at 10.0 and tapped at 10.45 with an offset of 0.05, the age is 0.40. An offset larger
    // than the elapsed time gives age 0, not a negative one.
    const float age = static_cast<float>(std::max(0.0, timestamp - offset - shownAt_));
    if (age >= missTime) {
        // Too late: the note's lifetime had run out before the finger came down.
        Fail();
        return;
    }
    // No hit effect is asked for here, because HandleAccuracyCheck creates the one that fits the
    // grade.
    startSongIfStopped(false);
    cancelInvoke(hitHintCall);
    cancelInvoke(failCall);
    // Until now timer holds the age at the last frame; the judgement needs the age at the tap.
    timer = age;
    HandleAccuracyCheck();
}

void NoteHandler::hide() {
    gameObject().setActive(false);
}

bool NoteHandler::songPlaying() const {
    const engine::AudioSource* track = musicManagerScript ? musicManagerScript->currentTrack() : nullptr;
    return track && track->isPlaying();
}

// The start note of a battle starts the battle song, whether it is tapped or missed.
void NoteHandler::startSongIfStopped(bool withHitEffect) {
    if (songPlaying())
        return;
    if (engine::AudioSource* track = musicManagerScript ? musicManagerScript->currentTrack() : nullptr)
        track->play();
    createEffect(chargeFX, kChargeFXPosition);
    if (withHitEffect)
        createEffect(hitFX, gameObject().worldPosition());
    // The request for notes is made even when there was no track to play.
    processState(engine()).noteGenerator.startSpawn = true;
}

void NoteHandler::HandleAccuracyCheck() {
    // Judged before hide(), because onDisable sets timer back to 0.
    const Judgement judgement = Judgement::ofTap(timer, missTime, perfectTimeRange);
    hide();
    createEffect(chargeFX, kChargeFXPosition);
    const bool perfect = judgement.grade == Judgement::Grade::Perfect;
    createEffect(perfect ? perfectHitFX : hitFX, gameObject().worldPosition());
    TapFeedback::ring(engine(), perfect, gameObject().worldPosition());
    report(judgement);
}

void NoteHandler::Fail() {
    // Kept in a local because the report comes after hide(), when timer no longer holds the age.
    const float age = timer;
    startSongIfStopped(true);
    cancelInvoke(hitHintCall);
    cancelInvoke(failCall);
    createEffect(missParticle, noteGO ? noteGO->worldPosition() : gameObject().worldPosition());
    hide();
    report(Judgement::miss(age));
}

void NoteHandler::report(const Judgement& judgement) {
    // Without a stage or a listener the judgement goes nowhere, but the note has still been
    // hidden.
    if (RhythmStageListener* listener = noteSpawnManagerScript ? noteSpawnManagerScript->listener : nullptr)
        listener->noteJudged(judgement);
}

engine::GameObject* NoteHandler::createEffect(const std::string& templateName, engine::Vec2 worldPosition) {
    if (templateName.empty())
        return nullptr;
    engine::GameObject* effect = engine().instantiate(templateName);
    if (effect)
        effect->setWorldPosition(worldPosition);
    return effect;
}

} // namespace game
