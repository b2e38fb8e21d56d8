#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// "Title Screen": the night stage with the game's emblem and the tap hint; the first tap lights it and
// raises the menu ("New Game", "Continue", "Settings", "Credits"). "Setting Window" holds the volumes,
// the audio offset and its calibration. Its tuning is content/Title/TitleScreen.json.
void buildTitleScreen(engine::Engine& engine);

} // namespace scenes
