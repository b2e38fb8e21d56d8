#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// Registers every scene of the game with the engine, in build order.
void registerAll(engine::Engine& engine);

} // namespace scenes
