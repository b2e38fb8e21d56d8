#pragma once

#include "combat/BattleItemInv.h"
#include "combat/MoveIcon.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

struct MoveTemplate;

// A move button as the scene made it, with the parts the menus write. The button's own image shows the
// move's element, greyed while the move costs more mana than the player has.
struct MoveButton {
    engine::GameObject* button = nullptr;
    engine::Text* name = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* power = nullptr;
    // Spells only.
    engine::Text* description = nullptr;
    // Shown for an attack that pierces shields; attacks only.
    engine::GameObject* pierceMark = nullptr;
    // One of them shown with the power, by the kind of spell; spells only.
    engine::GameObject* attackMark = nullptr;
    engine::GameObject* healMark = nullptr;
    // What an empty slot hides.
    std::vector<engine::GameObject*> slotParts;
};

// An item button as the scene made it.
struct ItemButton {
    engine::GameObject* button = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    engine::Text* count = nullptr;
};

// The battle's four move menus, filled once from the carried loadout when the component is created:
// three attacks, three shields, three spells and four items. Keeps the battle's item counts.
class PlayerMenuManager : public engine::Component {
public:
    static constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};

    // The lists follow the carried loadout; the buttons are set in the scene.
    std::vector<const MoveTemplate*> playerAttackList;
    std::vector<MoveButton> attackButtons;
    std::vector<const MoveTemplate*> playerShieldList;
    std::vector<MoveButton> shieldButtons;
    std::vector<const MoveTemplate*> playerSpellList;
    std::vector<MoveButton> spellButtons;
    std::vector<BattleItemInv> playerItemlist;
    std::vector<ItemButton> itemButtons;
    // Sprites by element icon index (combat/MoveIcon).
    std::vector<std::string> elementIcons;

    // Redraws the item counts; a count of 0 hides that button's contents.
    void updateItemQuantities();

    // Affordability: white when currMP covers the move's cost, grey otherwise; empty slots are left alone.
    void colourAttackButtons(int currMP);
    void colourShieldButtons(int currMP);
    void colourSpellButtons(int currMP);
    void colourMoveButtons(int currMP);
    // The icon of every item button, one per entry of the item list.
    void colourItemButtons(engine::Color colour);

protected:
    void onCreate() override;

private:
    // One move menu from its carried slots: each button shows its slot's move, or is greyed with its slot
    // parts hidden when the slot is empty or holds a move of another kind (reported).
    template <class Record, class Show>
    void fillMoveMenu(const std::vector<MoveButton>& buttons,
                      const std::shared_ptr<std::vector<const MoveTemplate*>>& carried,
                      std::vector<const MoveTemplate*>& list,
                      const std::optional<Record> MoveTemplate::*record, const char* kind, Show show);
    void fillAttackMenu();
    void fillShieldMenu();
    void fillSpellMenu();
    void fillItemMenu();
    void showIcon(engine::GameObject& button, const MoveTemplate& move, MoveKind kind);
};

} // namespace game
