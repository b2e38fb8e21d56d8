/*
 * Plays a cutscene as a chain of routines gated by enableTap. A tap runs ProgressCutscene, which
 * clears the flag and starts ShowLine directly when the speaker's portrait can stay up, or else
 * ChangeCharacter, which fades the portraits and then awaits ShowLine. ShowLine ends by raising
 * the flag and advancing currentDialogueIndex, so one line's routine finishes before the next
 * begins. Scene pictures fade apart from this in onUpdate, steered by showBgCg and doBgCgFade.
 * After the last line LeaveCutscene chooses the next scene and song, using what the caller left in
 * the process state.
 */
#include "world/CutsceneHandler.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/SoundManagerScript.h"
#include "world/CutsceneSequence.h"
#include "world/ProcessState.h"

#include <algorithm>

namespace game {

namespace {

constexpr double kFirstTapDelay = 1.0;
constexpr double kBoxOpenWait = 0.15;
constexpr double kNewSpeakerWait = 0.25;
constexpr int kNoSong = 0;
constexpr int kWorldOverviewSong = 12;
constexpr const char* kBattleScene = "CombatTest";
// Where a cutscene goes when it names no scene the game has.
constexpr const char* kFallbackScene = "Overworld";

engine::Color mixed(engine::Color from, engine::Color to, float t) {
    return engine::Color::lerp(from, to, std::clamp(t, 0.0f, 1.0f));
}

// How far a fade of this length is after this time; a fade of no length is done at once.
float progress(float seconds, float length) {
    return length > 0.0f ? seconds / length : 1.0f;
}

void show(engine::GameObject* object, bool visible) {
    if (object)
        object->setActive(visible);
}

} // namespace

void CutsceneHandler::onStart() {
    const CutsceneHandlerValues& handedOver = processState(engine()).cutsceneHandler;
    if (backgroundObject)
        backgroundObject->image = cutsceneBackground;
    if (handedOver.currentCutscene)
        cutscene = handedOver.currentCutscene;
    if (!handedOver.currentCutsceneBG.empty() && backgroundObject)
        backgroundObject->image = handedOver.currentCutsceneBG;
    // Only logged here. The routine below still starts, and its first ProgressCutscene finds no
    // cutscene and goes to EndCutscene.
    if (!cutscene)
        engine().log().error("cutscene: there is no cutscene to play; leaving for " +
                             std::string(kFallbackScene));
    musicManager = MusicManagerScript::find(engine(), "CutsceneHandler");
    // Every song the lines switch to, and the battle's it may hand over to, on their way from the start.
    if (musicManager && cutscene) {
        for (const CutsceneSequence::CharacterDialogue& line : cutscene->dialogueList)
            if (line.changeSong)
                musicManager->prefetch(line.newSongIndex);
        if (handedOver.playBattleSongInstantly)
            musicManager->prefetch(handedOver.battleSongId);
    }
    startRoutine(BeginCutscene());
}

// Shows the first line without a tap. The flag must be raised before the call, because
// ProgressCutscene returns at once while it is false.
engine::Routine CutsceneHandler::BeginCutscene() {
    co_await engine::wait(kFirstTapDelay);
    enableTap = true;
    ProgressCutscene();
}

// Needs a cutscene and a valid line index; only the speaker's index is range-checked here.
const CharacterCg* CutsceneHandler::speakerOf(int line) const {
    const int speaker = cutscene->dialogueList[static_cast<size_t>(line)].talkingCharacter;
    if (speaker < 0 || speaker >= static_cast<int>(cutscene->characterCGData.size()))
        return nullptr;
    return cutscene->characterCGData[static_cast<size_t>(speaker)].get();
}

bool CutsceneHandler::sameSpeakerAsBefore(int line) const {
    return line > 0 && cutscene->dialogueList[static_cast<size_t>(line)].talkingCharacter ==
                           cutscene->dialogueList[static_cast<size_t>(line - 1)].talkingCharacter;
}

void CutsceneHandler::setPortraitTint(engine::Color colour) {
    if (activeCharacter)
        activeCharacter->color = colour;
}

void CutsceneHandler::ProgressCutscene() {
    if (!enableTap)
        return;
    // Cleared before any routine starts, so a second tap during the fades cannot start another
    // routine for the same line.
    enableTap = false;
    show(continueIndicator, false);
    // ShowLine has already moved the index on: after the last of 3 lines it is 3, and the next tap
    // ends the cutscene.
    if (!cutscene || currentDialogueIndex >= static_cast<int>(cutscene->dialogueList.size())) {
        EndCutscene();
        return;
    }
    const int index = currentDialogueIndex;
    const CutsceneSequence::CharacterDialogue& line = cutscene->dialogueList[static_cast<size_t>(index)];
    // A new picture starts fading in with the tap, while taking one down waits for ShowLine, so an
    // old picture stays up during the portrait fades.
    if (line.showCg) {
        showBgCg = true;
        doBgCgFade = true;
        if (backgroundCG)
            backgroundCG->image = line.sceneCg;
    }
    currentCharacterData = speakerOf(index);

    // The same speaker again keeps the portrait up and only changes the expression. After a line that
    // hid the portrait it has to fade back in, or it would stay invisible.
    const bool portraitWasShown =
        index > 0 && !cutscene->dialogueList[static_cast<size_t>(index - 1)].hideCharacter;
    if (sameSpeakerAsBefore(index) && !line.hideCharacter && portraitWasShown) {
        ChangePortrait(index);
        startRoutine(ShowLine(index));
        return;
    }

    if (dialogueText)
        dialogueText->text.clear();
    if (characterName)
        characterName->text.clear();
    if (dialogueBoxAnim && dialogueBoxAnim->gameObject().activeInHierarchy()) {
        dialogueBoxAnim->resetTrigger("Reset");
        dialogueBoxAnim->setTrigger("Reset");
        show(exclamationFX, false);
        show(qnMarkFX, false);
    }
    startRoutine(ChangeCharacter(index));
}

engine::Routine CutsceneHandler::ChangeCharacter(int index) {
    const auto& lines = cutscene->dialogueList;
    const bool fadeOld = index > 0 && !lines[static_cast<size_t>(index - 1)].hideCharacter;
    const bool hide = lines[static_cast<size_t>(index)].hideCharacter;

    // Runs its full length even with no old portrait to fade, so the first line waits as long as
    // the others. Since i starts at 0 and the test lets equality through, a length of 0 still
    // passes one frame.
    for (float i = 0.0f; !(i > cgFadeDuration); i += engine().time().deltaTime()) {
        if (fadeOld)
            setPortraitTint(mixed(cgColor, cgColorTransparent, progress(i, cgFadeDuration)));
        co_await engine::nextFrame();
    }
    // The fade loops can stop short of their end, with a last tint at 0.29 of 0.3 s for instance,
    // so the end colour is set outright here and again after the fade-in.
    if (hide)
        setPortraitTint(cgColorTransparent);
    // Swapped between the two fades, when a portrait that was up has just gone transparent.
    ChangePortrait(index);

    if (!hide) {
        for (float i = 0.0f; !(i > cgFadeDuration); i += engine().time().deltaTime()) {
            setPortraitTint(mixed(cgColorTransparent, cgColor, progress(i, cgFadeDuration)));
            co_await engine::nextFrame();
        }
        setPortraitTint(cgColor);
    }
    co_await ShowLine(index);
}

// Uses currentCharacterData, so ProgressCutscene has to set that for the line first. The loop does
// not stop at a match: if an emotion is listed twice, the later picture stays.
void CutsceneHandler::ChangePortrait(int index) {
    if (!currentCharacterData || !activeCharacter)
        return;
    const Emotion emotion = cutscene->dialogueList[static_cast<size_t>(index)].emotionToShow;
    // A speaker without this expression keeps the picture it had.
    for (const CharacterExpressionData& portrait : currentCharacterData->characterCgData)
        if (portrait.characterEmotion == emotion) {
            if (!activeCharacter->gameObject().activeSelf())
                activeCharacter->gameObject().setActive(true);
            activeCharacter->image = portrait.cgSprite;
        }
}

engine::Routine CutsceneHandler::ShowLine(int index) {
    const CutsceneSequence::CharacterDialogue& line = cutscene->dialogueList[static_cast<size_t>(index)];
    // A changed name wins over the speaker's own; a line without a known speaker gets an empty
    // name plate.
    if (characterName)
        characterName->text = line.changeName
                                  ? line.nameToChange
                                  : (currentCharacterData ? currentCharacterData->characterName : "");
    // The first line's song is started by whoever opened the cutscene.
    if (line.changeSong && index > 0 && musicManager)
        musicManager->SwitchSong(line.newSongIndex);
    // Raised even when no picture is up; FadeSceneCg then just runs its timer out and leaves the
    // object off.
    if (!line.showCg) {
        showBgCg = false;
        doBgCgFade = true;
    }
    if (dialogueText)
        dialogueText->text = line.dialogue;
    if (dialogueBoxSprite)
        dialogueBoxSprite->image = line.thoughtBubble ? thoughtBubble : speechBubble;

    // The text is already set, so these waits only hold back the next tap: 0.15 s on the first
    // line, 0.25 s for a new or hidden speaker, and textScrollDuration when the same speaker goes
    // on.
    if (index == 0) {
        if (dialogueBoxAnim)
            dialogueBoxAnim->gameObject().setActive(true);
        co_await engine::wait(kBoxOpenWait);
    } else if (!sameSpeakerAsBefore(index) || line.hideCharacter) {
        co_await engine::wait(kNewSpeakerWait);
    } else {
        co_await engine::wait(textScrollDuration);
    }

    enableTap = true;
    show(continueIndicator, true);
    // Each mood sets both marks, so none is left over from the line before.
    switch (line.dialogueMood) {
    case DialogueMood::NORMAL:
        show(exclamationFX, false);
        show(qnMarkFX, false);
        break;
    case DialogueMood::EXCLAMATION:
        show(exclamationFX, true);
        show(qnMarkFX, false);
        break;
    case DialogueMood::CONFUSED:
        show(qnMarkFX, true);
        show(exclamationFX, false);
        break;
    }
    // No wait lies between raising enableTap and this step, so a tap cannot come in while the
    // index still names the line just shown.
    currentDialogueIndex += 1;
}

void CutsceneHandler::onUpdate() {
    if (doBgCgFade)
        FadeSceneCg();
}

void CutsceneHandler::FadeSceneCg() {
    if (!backgroundCG) {
        doBgCgFade = false;
        return;
    }
    engine::GameObject& picture = backgroundCG->gameObject();
    // The frame that reaches the full length still draws the end colour; the next one lands here,
    // rewinds the timer for the following fade and switches off a picture that has faded out.
    if (backgroundCGTimer >= cgFadeDuration) {
        doBgCgFade = false;
        backgroundCGTimer = 0.0f;
        if (!showBgCg && picture.activeSelf())
            picture.setActive(false);
        return;
    }
    if (showBgCg && !picture.activeSelf())
        picture.setActive(true);
    backgroundCGTimer += engine().time().deltaTime();
    const float t = progress(backgroundCGTimer, cgFadeDuration);
    const engine::Color target = showBgCg ? cgColor : cgColorTransparent;
    // A picture already at its target colour is left alone, so two showCg lines in a row change
    // the image without fading it in again.
    if (!(backgroundCG->color == target))
        backgroundCG->color =
            showBgCg ? mixed(cgColorTransparent, cgColor, t) : mixed(cgColor, cgColorTransparent, t);
}

void CutsceneHandler::EndCutscene() {
    if (inScreenTransition)
        return;
    startRoutine(LeaveCutscene());
}

engine::Routine CutsceneHandler::LeaveCutscene() {
    inScreenTransition = true;
    enableTap = false;
    ProcessState& state = processState(engine());
    SoundManagerScript::PlaySound(engine(), "button1");
    state.transitionFade.fadeIn = false;
    co_await engine::wait(state.transitionFade.transitionWaitTime);

    std::string next = cutscene ? cutscene->sceneToTransition : kFallbackScene;
    // Loading the content only makes sure the name is not empty; whether such a scene exists is
    // found out here.
    if (!engine().sceneIndex(next)) {
        engine().log().error("cutscene: \"" + next + "\" is no scene of the game; leaving for " +
                             kFallbackScene);
        next = kFallbackScene;
    }
    const CutsceneHandlerValues& handedOver = state.cutsceneHandler;
    auto switchSong = [this](int song) {
        if (musicManager)
            musicManager->SwitchSong(song);
    };
    // Every branch writes currentSongId before the scene loads, so the next scene finds this
    // cutscene's choice and not an older one.
    if (next == kBattleScene) {
        if (handedOver.playBattleSongInstantly) {
            state.battleTurnHandler.currentSongId = handedOver.battleSongId;
            // The battle song already plays: straight into the battle.
            if (musicManager && musicManager->currentSong == handedOver.battleSongId) {
                engine().loadScene(next);
                co_return;
            }
            switchSong(handedOver.battleSongId);
        } else {
            state.battleTurnHandler.currentSongId = kNoSong;
            switchSong(kNoSong);
        }
    } else {
        state.battleTurnHandler.currentSongId = kNoSong;
        switchSong(kWorldOverviewSong);
    }
    // Gives the song switch its fade time before the scene changes. Only a battle song that is
    // already playing skips this wait; a missing music manager does not.
    co_await engine::wait(MusicManagerScript::kSwitchFadeSeconds);
    engine().loadScene(next);
}

} // namespace game
