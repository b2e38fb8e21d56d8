#pragma once

#include "combat/BattleItemInv.h"
#include "combat/Enumerations.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct MoveTemplate;

// The battle's four move menus, filled once from the carried loadout when the component is created:
// three attacks, three shields, three spells and four items. Keeps the battle's item counts.
//
// Button children. Attack: 0 name, 1 cost, 2 power icon, 3 power, 4 pierce mark. Shield: 0 name, 1 cost,
// 2 power icon, 3 power. Spell: 0 name, 1 description, 2 cost, 3 attack-spell mark, 4 healing-spell mark,
// 5 power. Item: 0 icon, 1 name, 2 count. A move button's own image shows the move's element.
class PlayerMenuManager : public engine::Component {
public:
    static constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};

    std::vector<const MoveTemplate*> playerAttackList;
    std::vector<engine::GameObject*> attackButtons;
    std::vector<const MoveTemplate*> playerShieldList;
    std::vector<engine::GameObject*> shieldButtons;
    std::vector<const MoveTemplate*> playerSpellList;
    std::vector<engine::GameObject*> spellButtons;
    std::vector<BattleItemInv> playerItemlist;
    std::vector<engine::GameObject*> itemButtons;
    // Sprites by icon index.
    std::vector<std::string> elementIcons;

    // Redraws the item counts; a count of 0 hides that button's contents.
    void updateItemQuantities();

    // Affordability: white when currMP covers the move's cost, grey otherwise; empty slots are left alone.
    void colourAttackButtons(int currMP);
    void colourShieldButtons(int currMP);
    void colourSpellButtons(int currMP);
    void colourMoveButtons(int currMP);
    // Child 0 of every item button, one per entry of the item list.
    void colourItemButtons(engine::Color colour);

    // Which of elementIcons shows an element.
    static size_t elementIconIndex(Element element);

protected:
    void onCreate() override;

private:
    // One move menu from its carried slots: each button shows its slot's move, or is greyed with children
    // 0..lastLabel hidden when the slot is empty or holds a move of another kind (reported).
    template <class Record, class Show>
    void fillMoveMenu(const std::vector<engine::GameObject*>& buttons,
                      const std::shared_ptr<std::vector<const MoveTemplate*>>& carried,
                      std::vector<const MoveTemplate*>& list,
                      const std::optional<Record> MoveTemplate::*record, const char* kind, size_t lastLabel,
                      Show show);
    void fillAttackMenu();
    void fillShieldMenu();
    void fillSpellMenu();
    void fillItemMenu();
    void showElement(engine::GameObject& button, Element element);
    static void setText(engine::GameObject& button, size_t child, const std::string& text);
    static void setShown(engine::GameObject& button, size_t firstChild, size_t lastChild, bool shown);
    static void tint(engine::GameObject& button, engine::Color colour);
};

} // namespace game
