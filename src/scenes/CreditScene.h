#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// "Credit Screen": who made the game; "Back" returns to the title.
void buildCreditScreen(engine::Engine& engine);

} // namespace scenes
