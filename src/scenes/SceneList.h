#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace scenes {

// The start-up loader, build index 0: where the game starts when no scene is asked for.
constexpr std::string_view kLoaderScene = "Loader";

// Registers every scene of the game with the engine, in build order.
void registerAll(engine::Engine& engine);

} // namespace scenes
