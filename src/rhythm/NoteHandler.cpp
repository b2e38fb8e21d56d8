#include "rhythm/NoteHandler.h"

#include "combat/PlayerStateManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/RhythmObjectPooling.h"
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
    if (!noteSpawnManagerScript)
        if (engine::GameObject* o = e.find(NoteGenerator::kObjectName))
            if ((noteSpawnManagerScript = o->getComponent<NoteGenerator>())) {
                missTime = noteSpawnManagerScript->missTime;
                perfectTimeRange = noteSpawnManagerScript->perfectTimeRange;
            }
    if (!activePlayer)
        if (engine::GameObject* o = e.findWithTag("Player"))
            activePlayer = o->getComponent<PlayerStateManager>();
    if (!successTextPos)
        successTextPos = e.find("Game Text Point");
    if (!musicManagerScript)
        if (engine::GameObject* o = e.find(MusicManagerScript::kObjectName))
            musicManagerScript = o->getComponent<MusicManagerScript>();
}

void NoteHandler::onEnable() {
    findStage();
    if (indicatorRight)
        indicatorOrigPos = indicatorRight->localPosition();
    spawned = true;
    shownAt_ = engine().time().time() - pendingLateness;
    const double late = pendingLateness;
    pendingLateness = 0.0;
    hitHintCall = invoke([this] { hitHint(); }, missTime * 0.5 - late);
    failCall = invoke([this] { Fail(); }, missTime - late);
}

void NoteHandler::onDisable() {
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
    indicator->setLocalPosition(distance <= step ? target : from + (target - from) * (step / distance));
}

void NoteHandler::scanTouches() {
    engine::Engine& e = engine();
    for (const engine::Touch& touch : e.input().touches()) {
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
    const float age = static_cast<float>(std::max(0.0, timestamp - shownAt_));
    if (age >= missTime) {
        // Too late: the note's lifetime had run out before the finger came down.
        Fail();
        return;
    }
    startSongIfStopped(false);
    cancelInvoke(hitHintCall);
    cancelInvoke(failCall);
    timer = age;
    HandleAccuracyCheck();
    hide();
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
    processState(engine()).noteGenerator.startSpawn = true;
}

void NoteHandler::HandleAccuracyCheck() {
    const float half = missTime / 2.0f;
    const float window = perfectTimeRange / 2.0f;
    const bool perfect = half - window <= timer && timer <= half + window;
    if (activePlayer)
        activePlayer->perfectInput = perfect;
    if (perfect)
        Score(2, "Perfect Text", true);
    else
        Score(1, "Great Text", false);
}

void NoteHandler::Score(int crimsonPowerUp, const std::string& playTextName, bool perfect) {
    ProcessState& state = processState(engine());
    engine::Animator* anim = playerAnimator();
    if (activePlayer && !activePlayer->isCharging) {
        activePlayer->isCharging = true;
        if (anim) {
            anim->setTrigger("ChargeMove");
            anim->resetTrigger("EngageMove");
        }
    }
    hide();
    state.battleTurnHandler.currCrimsonGauge += crimsonPowerUp;
    DisplayPlayText(playTextName);
    createEffect(chargeFX, kChargeFXPosition);
    createEffect(perfect ? perfectHitFX : hitFX, gameObject().worldPosition());
    if (!songPlaying())
        return;

    NoteGeneratorValues& counts = state.noteGenerator;
    if (counts.prerequisiteNoteCount < counts.minNoteReq) {
        ++counts.prerequisiteNoteCount;
    } else {
        ++counts.comboNoteCount;
        Combo();
        if (engine::GameObject* ui =
                noteSpawnManagerScript ? noteSpawnManagerScript->comboCountUI : nullptr) {
            if (!ui->activeSelf())
                ui->setActive(true);
            if (engine::GameObject* label = ui->child(1))
                if (auto* text = label->getComponent<engine::Text>())
                    text->text = "x " + std::to_string(state.comboCount.comboCountNumber);
        }
    }
    if (counts.prerequisiteNoteCount >= counts.minNoteReq) {
        if (anim) {
            anim->resetTrigger("Execute");
            anim->setTrigger("Execute");
        }
        if (activePlayer && activePlayer->moveState == MoveStates::CHAIN)
            if (RhythmObjectPooling* pool = RhythmObjectPooling::script(engine()))
                if (engine::GameObject* fx = pool->GetPooledObjects("Music FX"))
                    fx->setActive(true);
    }
}

void NoteHandler::Combo() {
    ++processState(engine()).comboCount.comboCountNumber;
    if (activePlayer)
        ++activePlayer->comboCount;
}

void NoteHandler::Fail() {
    ProcessState& state = processState(engine());
    startSongIfStopped(true);
    cancelInvoke(hitHintCall);
    cancelInvoke(failCall);
    createEffect(missParticle, noteGO ? noteGO->worldPosition() : gameObject().worldPosition());
    hide();
    DisplayPlayText("Miss Text");
    if (engine::Animator* anim = playerAnimator()) {
        anim->resetTrigger("Parry");
        anim->setTrigger("Parry");
    }
    if (activePlayer)
        activePlayer->comboCount = 0;
    const NoteGeneratorValues& counts = state.noteGenerator;
    if (counts.prerequisiteNoteCount >= counts.minNoteReq && activePlayer &&
        activePlayer->moveState == MoveStates::CHAIN && noteSpawnManagerScript)
        noteSpawnManagerScript->CancelRhythmGame();
    state.comboCount.comboCountNumber = 0;
    state.battleTurnHandler.currCrimsonGauge -= 3;
    state.battleTurnHandler.enemyCurrRage += 5;
    state.rageEnergy.charge = true;
}

void NoteHandler::DisplayPlayText(const std::string& playTextName) {
    RhythmObjectPooling* pool = RhythmObjectPooling::script(engine());
    engine::GameObject* label = pool ? pool->GetPooledObjects(playTextName) : nullptr;
    if (!label)
        return;
    if (successTextPos)
        label->setWorldPosition(successTextPos->worldPosition());
    label->setActive(true);
}

engine::GameObject* NoteHandler::createEffect(const std::string& templateName, engine::Vec2 worldPosition) {
    if (templateName.empty())
        return nullptr;
    engine::GameObject* effect = engine().instantiate(templateName);
    if (effect)
        effect->setWorldPosition(worldPosition);
    return effect;
}

engine::Animator* NoteHandler::playerAnimator() const {
    return activePlayer ? activePlayer->getComponent<engine::Animator>() : nullptr;
}

} // namespace game
