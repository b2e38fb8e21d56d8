#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

// Points every absent carried value at the player template's own record and loadout, for the screens
// that come before any battle (the title's Continue, the loadout screen). The figure made to reach them
// is removed again; its record and lists live on in the carried state. False, reported, when the
// template cannot give them.
bool setUpCarriedState(engine::Engine& engine, const std::string& playerTemplate);

} // namespace game
