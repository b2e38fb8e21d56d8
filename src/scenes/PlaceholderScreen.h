#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace scenes {

// A plain screen for a scene whose real one is still to come: a title, a line under it, and one button.
struct PlaceholderScreen {
    std::string title;
    std::string caption;
    std::string buttonName;
    std::string buttonLabel;
    std::function<void(engine::Engine&)> onButton;
};

// Builds "Canvas" (the screen), "Game Managers" (the fade) and "FrontCanvas" (the fade layer).
void buildPlaceholderScreen(engine::Engine& engine, const PlaceholderScreen& screen);

} // namespace scenes
