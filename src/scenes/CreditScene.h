#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// "Credit Screen": the credits from content/Title/credits.txt rolling up over the night stage; "Back"
// returns to the title.
void buildCreditScreen(engine::Engine& engine);

} // namespace scenes
