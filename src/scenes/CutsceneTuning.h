#pragma once

#include "engine/Math.h"

#include <string>

namespace engine {
class Engine;
}

namespace scenes {

// The cutscene scene's authored values, read from content/Story/CutsceneScene.json. A missing or
// broken field is reported with the file and the field, and the value below is kept.
struct CutsceneTuning {
    static constexpr const char* kPath = "Story/CutsceneScene";

    // Played when the scene is entered without a cutscene handed over (straight from the command line).
    std::string defaultCutscene = "prologue";
    std::string cutsceneBackground = "forestBackground";
    std::string speechBubble = "Cutscene.SpeechBubble";
    std::string thoughtBubble = "Cutscene.ThoughtBubble";
    float textScrollDuration = 0.5f;
    float cgFadeDuration = 0.3f;
    engine::Color cgColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color cgColorTransparent{1.0f, 1.0f, 1.0f, 0.0f};
    // Length of this scene's screen fade.
    float customTransitionTime = 1.0f;
    engine::Color boxColour{0.33f, 0.38f, 0.72f, 0.96f};
    engine::Color nameplateColour{1.0f, 0.78f, 0.3f, 1.0f};
    engine::Color textColour{0.96f, 0.95f, 0.9f, 1.0f};
    engine::Color nameColour{0.1f, 0.08f, 0.2f, 1.0f};

    static CutsceneTuning load(engine::Engine& engine);
};

} // namespace scenes
