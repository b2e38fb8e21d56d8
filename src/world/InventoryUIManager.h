#pragma once

#include "combat/BattleItemInv.h"
#include "combat/MoveIcon.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
class Text;
} // namespace engine

namespace game {

struct MoveTemplate;

// A loadout button as the scene made it, with the parts that show its entry: the icon (a move's, as the
// battle's menu shows it, or the item's own), the label (a move's name, or an item's quantity; highlighted
// while the entry is carried into battle) and, on an item's button, the item's name. A gap's button hides
// them.
struct LoadoutButton {
    engine::GameObject* button = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Text* label = nullptr;
    engine::Text* name = nullptr;
};

// The loadout screen on the world map: one panel per kind (attacks, shields, spells, items), one button
// per entry of the carried list. Tapping a filled button moves its entry between the slots carried into
// battle and the reserve (world/LoadoutRules); the carried lists are edited in place, so the next battle
// and the next save see the change at once.
class InventoryUIManager : public engine::Component {
public:
    static constexpr int kMoveSlots = 3;
    static constexpr int kItemSlots = 4;
    // Marks the slots carried into battle.
    static constexpr engine::Color kHighlight{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    std::string playerTemplate = "Player";
    // The battle's element icons, so a move shows here as it does in the battle's menus.
    std::vector<std::string> elementIcons;
    // The whole screen, shown while any panel is.
    engine::GameObject* loadoutScreen = nullptr;
    engine::GameObject* attackList = nullptr;
    std::vector<LoadoutButton> attackMoveButtons;
    engine::GameObject* shieldList = nullptr;
    std::vector<LoadoutButton> shieldMoveButtons;
    engine::GameObject* spellList = nullptr;
    std::vector<LoadoutButton> spellMoveButtons;
    engine::GameObject* itemInventory = nullptr;
    std::vector<LoadoutButton> itemInvButtons;

    void InventoryButton();
    void AttackButton();
    void ShieldButton();
    void SpellButton();
    void ItemButton();
    void InventoryBackButton();
    void SetAttack(int moveId);
    void SetShield(int moveId);
    void SetSpell(int moveId);
    void SetItem(int itemId);

    using MoveList = std::vector<const MoveTemplate*>;
    using ItemList = std::vector<BattleItemInv>;
    // Which of a move's names a panel shows.
    using MoveName = const std::string& (*)(const MoveTemplate&);

protected:
    void onCreate() override;
    void onStart() override;

private:
    void show(engine::GameObject* panel);
    void SetBattleMove(const std::vector<LoadoutButton>& buttonList, MoveList* moveList, int moveId,
                       MoveName name, MoveKind kind);
    void SetItemInv(const std::vector<LoadoutButton>& buttonList, ItemList* itemList, int itemId);
};

} // namespace game
