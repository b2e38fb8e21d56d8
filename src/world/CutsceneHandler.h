#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

struct CharacterCg;
struct CutsceneSequence;
class MusicManagerScript;

// Plays one cutscene in the scene "Cutscene": a line per tap, the speaker's portrait fading between
// speakers, scene pictures fading in and out, song changes, and at the end the scene the cutscene names.
// Taps count only while a line is fully shown; every fade and wait in between ignores them.
class CutsceneHandler : public engine::Component {
public:
    // Played unless the caller handed over a cutscene.
    std::shared_ptr<const CutsceneSequence> cutscene;
    std::string cutsceneBackground;
    engine::Image* backgroundObject = nullptr;
    engine::Image* activeCharacter = nullptr;
    engine::Image* backgroundCG = nullptr;
    engine::Text* dialogueText = nullptr;
    engine::Animator* dialogueBoxAnim = nullptr;
    engine::Image* dialogueBoxSprite = nullptr;
    std::string speechBubble;
    std::string thoughtBubble;
    engine::GameObject* exclamationFX = nullptr;
    engine::GameObject* qnMarkFX = nullptr;
    // The pause after a line of the same speaker before the next tap counts.
    float textScrollDuration = 0.5f;
    engine::Text* characterName = nullptr;
    engine::GameObject* continueIndicator = nullptr;
    engine::Color cgColorTransparent{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color cgColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The length of every portrait and scene-picture fade.
    float cgFadeDuration = 0.3f;

    // The full-screen tap: the next line, or the end after the last one. Ignored while taps are off.
    void ProgressCutscene();
    // Starts leaving for the next scene; further calls do nothing.
    void EndCutscene();

    // What the player could tell from the screen: a tap would advance now; the next line to show.
    bool tapEnabled() const { return enableTap; }
    int nextLine() const { return currentDialogueIndex; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    engine::Routine BeginCutscene();
    // Fades the old portrait out, puts the new one in and fades it in, then shows the line.
    engine::Routine ChangeCharacter(int line);
    engine::Routine ShowLine(int line);
    engine::Routine LeaveCutscene();
    void ChangePortrait(int line);
    void FadeSceneCg();
    // The cast member speaking a line; nullptr when the line names nobody in the cast.
    const CharacterCg* speakerOf(int line) const;
    bool sameSpeakerAsBefore(int line) const;
    void setPortraitTint(engine::Color colour);

    MusicManagerScript* musicManager = nullptr;
    int currentDialogueIndex = 0;
    bool enableTap = false;
    const CharacterCg* currentCharacterData = nullptr;
    float backgroundCGTimer = 0.0f;
    bool showBgCg = false;
    bool doBgCgFade = false;
    bool inScreenTransition = false;
};

} // namespace game
