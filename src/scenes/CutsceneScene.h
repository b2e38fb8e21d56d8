#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// "Cutscene": the story between battles; "Continue" goes on to the battle, or back to the map after it.
void buildCutscene(engine::Engine& engine);

} // namespace scenes
