#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// "Title Screen": the game's first screen after the loader; its "New Game" button leads to the map.
void buildTitleScreen(engine::Engine& engine);

} // namespace scenes
