#pragma once

#include "world/CharacterCg.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// One cutscene: its lines in playing order, its cast, and the scene that follows it.
struct CutsceneSequence {
    // One line of the cutscene.
    struct CharacterDialogue {
        std::string dialogue;
        Emotion emotionToShow = Emotion::NEUTRAL;
        // Index of the speaker in characterCGData.
        int talkingCharacter = 0;
        // Shows nameToChange on the name plate instead of the speaker's name ("???" before an introduction).
        bool changeName = false;
        std::string nameToChange;
        bool hideCharacter = false;
        bool thoughtBubble = false;
        // A full-screen scene picture is shown with this line.
        bool showCg = false;
        std::string sceneCg;
        bool changeSong = false;
        int newSongIndex = 0;
        DialogueMood dialogueMood = DialogueMood::NORMAL;
    };

    std::string sceneToTransition;
    std::vector<CharacterDialogue> dialogueList;
    std::vector<std::shared_ptr<const CharacterCg>> characterCGData;
};

} // namespace game
