#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace scenes {

// The title and credits screens' values from content/Title/TitleScreen.json.
struct TitleTuning {
    static constexpr const char* kPath = "Title/TitleScreen";

    float customTransitionTime = 0.8f;
    std::string playerTemplate = "Player";
    float creditSpeed = 85.0f;
    // A text resource: the credits, one line each.
    std::string creditsText = "Title/credits.txt";

    static TitleTuning load(engine::Engine& engine);
};

} // namespace scenes
