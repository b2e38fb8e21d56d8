#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// The start-up loader "Loader" (build index 0): the game's name and a loading bar while the content
// warms up, then the scene of build index 1.
void buildLoader(engine::Engine& engine);

} // namespace scenes
