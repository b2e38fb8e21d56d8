#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {
class InventoryUIManager;
}

namespace scenes {

// The loadout screen, built under the map's canvas and hidden until the map's loadout control opens it
// (InventoryUIManager::InventoryButton). "Inventory UI" carries the manager; "Loadout" holds the tabs
// "Attacks Tab", "Shields Tab", "Spells Tab" and "Items Tab", the panels "Attack List", "Shield List", "Spell
// List" and "Item Inventory" with one button per entry of the carried list ("Attack 0", ...), and "Loadout
// Back". The carried state is set up from the player template first, so each panel has a button per entry.
game::InventoryUIManager& buildLoadoutPanel(engine::Engine& engine, engine::GameObject& canvas,
                                            const std::string& playerTemplate);

} // namespace scenes
