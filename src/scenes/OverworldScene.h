#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// "Overworld": the world map.
void buildOverworld(engine::Engine& engine);

} // namespace scenes
