/*
 * Builds the loadout window for the map: four tabs, four lists with a button for each carried
 * entry, and a back button. List sizes are taken from the carried state, rows are laid out from
 * the sizes, and each row is registered with the InventoryUIManager, which fills it later. A table
 * of Kind records with member pointers lets one method lay out all four lists. The carried state
 * must be set up before the sizes are taken, and the manager must exist before tabs and rows are
 * wired to it.
 */
#include "scenes/LoadoutPanel.h"

#include "engine/Engine.h"
#include "scenes/CombatTestTuning.h"
#include "scenes/TabHighlight.h"
#include "scenes/TitleWidgets.h"
#include "scenes/UiBuilder.h"
#include "world/CarriedStateSetUp.h"
#include "world/InventoryUIManager.h"
#include "world/ProcessState.h"

#include <algorithm>

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using game::InventoryUIManager;

// Heights here are measured from the window's centre. The tabs end at 610 - 60 = 550 and the back
// button begins at -700 + 65 = -635, so a list between 470 and -610 touches neither.
constexpr float kTop = 470.0f;     // under the tabs
constexpr float kBottom = -610.0f; // over the back button
constexpr float kHeader = 60.0f;
constexpr float kHint = 70.0f; // under the list, a little apart from it
constexpr float kButtonWidth = 860.0f;
constexpr engine::Color kPlate{0.36f, 0.4f, 0.86f, 1.0f};

struct Kind {
    const char* panelName;
    const char* buttonPrefix;
    const char* icon; // until the entry shows its own
    bool counted;     // an item: its quantity as the label at the right, then its name
    size_t entries;
    // Rows with an index below this stand under IN BATTLE, the others under RESERVE.
    int slots;
    // These member pointers pick the manager's parts for one list: set is called with the row's
    // index on a tap, while panel and buttons receive what Builder::panel makes.
    void (InventoryUIManager::*set)(int);
    GameObject* InventoryUIManager::*panel;
    std::vector<game::LoadoutButton> InventoryUIManager::*buttons;
};

class Builder {
public:
    Builder(engine::Engine& engine, GameObject& canvas)
        : engine_(engine), ui_(engine), w_(ui_), canvas_(canvas) {}

    InventoryUIManager& build(const std::string& playerTemplate) {
        // One button per entry: the carried lists must be there to be counted.
        game::setUpCarriedState(engine_, playerTemplate);
        const game::TempData& carried = game::processState(engine_).tempData;
        // A null list counts as empty.
        auto sizeOf = [](const auto& list) { return list ? list->size() : size_t{0}; };

        GameObject& screen = ui_.node("Loadout", &canvas_);
        // Takes every tap on the map behind it.
        ui_.sprite("Shade", &screen, {}, {1080.0f, 1920.0f}, "rect", {0.02f, 0.02f, 0.08f, 0.7f})
            .raycastTarget = true;
        GameObject& window = ui_.sprite("Window", &screen, {0.0f, -40.0f}, {1010.0f, 1700.0f}, "Window",
                                        {0.3f, 0.32f, 0.72f, 0.98f})
                                 .gameObject();
        w_.label("Title", &window, {0.0f, 755.0f}, {900.0f, 100.0f}, "LOADOUT", 72.0f, TitleWidgets::kGold);
        // On an object of its own that is always there, so it sets up and fills its buttons as the map
        // starts.
        manager_ = &ui_.node("Inventory UI", &canvas_).addComponent<InventoryUIManager>();
        manager_->playerTemplate = playerTemplate;
        manager_->elementIcons = CombatTestTuning::load(engine_).elementIcons;
        manager_->loadoutScreen = &screen;

        const Kind kinds[] = {
            {"Attack List", "Attack", "AttackIcon", false, sizeOf(carried.tempBattleAttackList),
             InventoryUIManager::kMoveSlots, &InventoryUIManager::SetAttack, &InventoryUIManager::attackList,
             &InventoryUIManager::attackMoveButtons},
            {"Shield List", "Shield", "ShieldIcon", false, sizeOf(carried.tempBattleShieldList),
             InventoryUIManager::kMoveSlots, &InventoryUIManager::SetShield, &InventoryUIManager::shieldList,
             &InventoryUIManager::shieldMoveButtons},
            {"Spell List", "Spell", "SpellIcon", false, sizeOf(carried.tempBattleSpellList),
             InventoryUIManager::kMoveSlots, &InventoryUIManager::SetSpell, &InventoryUIManager::spellList,
             &InventoryUIManager::spellMoveButtons},
            {"Item Inventory", "Item", "ItemIcon", true, sizeOf(carried.tempBattleItemList),
             InventoryUIManager::kItemSlots, &InventoryUIManager::SetItem, &InventoryUIManager::itemInventory,
             &InventoryUIManager::itemInvButtons},
        };
        // plates[i] is paired with kinds[i] below, so the tabs and the kinds must keep the same
        // order.
        const std::vector<engine::Widget*> plates = tabs(window);
        auto& highlight = screen.addComponent<TabHighlight>();
        highlight.open = TitleWidgets::kPrimary;
        highlight.closed = TitleWidgets::kSecondary;
        for (size_t i = 0; i < std::size(kinds); ++i) {
            // Stores the page in the manager, so it must run before the next line reads that field
            // for the highlight.
            panel(window, kinds[i]);
            highlight.tabs.push_back({plates[i], manager_->*kinds[i].panel});
        }

        // The listener outlives this Builder, so it captures the manager's pointer by value and
        // not the Builder.
        InventoryUIManager* m = manager_;
        // Inside the window's rim, under the longest list.
        w_.menuButton("Loadout Back", &window, {0.0f, -700.0f}, "BACK", TitleWidgets::Look::Primary,
                      w_.clicked([m] { m->InventoryBackButton(); }), {480.0f, 130.0f});
        screen.setActive(false);
        return *manager_;
    }

private:
    // The tab plates, in the order of the pages.
    std::vector<engine::Widget*> tabs(GameObject& window) {
        struct Tab {
            const char* name;
            const char* label;
            void (InventoryUIManager::*open)();
        };
        const Tab tabs[] = {{"Attacks Tab", "ATTACKS", &InventoryUIManager::AttackButton},
                            {"Shields Tab", "SHIELDS", &InventoryUIManager::ShieldButton},
                            {"Spells Tab", "SPELLS", &InventoryUIManager::SpellButton},
                            {"Items Tab", "ITEMS", &InventoryUIManager::ItemButton}};
        InventoryUIManager* m = manager_;
        std::vector<engine::Widget*> plates;
        // Four tabs stand 230 apart around the centre, at -345, -115, 115 and 345. Each is 225
        // wide, which leaves a gap of 5, so a fifth would need a new start and width.
        float x = -345.0f;
        for (const Tab& tab : tabs) {
            // Copied, because the listener runs after the local table of tabs is gone.
            const auto open = tab.open;
            engine::Button& b =
                w_.menuButton(tab.name, &window, {x, 610.0f}, tab.label, TitleWidgets::Look::Secondary,
                              w_.clicked([m, open] { (m->*open)(); }), {225.0f, 120.0f});
            // Relies on the caption being the first child of the button that menuButton returns.
            b.gameObject().child(0)->getComponent<engine::Text>()->fontSize = 36.0f;
            plates.push_back(b.gameObject().getComponent<engine::Sprite>());
            x += 230.0f;
        }
        return plates;
    }

    // Lays the rows from the top down, with y as the centre of the next row. Row i is appended at
    // index i of the manager's list, the same index its listener passes to set.
    void panel(GameObject& window, const Kind& kind) {
        GameObject& panel = ui_.node(kind.panelName, &window);
        const auto count = static_cast<float>(kind.entries);
        // Both headings and the hint take 190 of the 1080 units, and the rows share the other 890.
        // Five entries stay at the cap of 150, six get about 148 and ten get 89. Counting at least
        // one entry avoids a division by zero for an empty list.
        const float step =
            std::min(150.0f, (kTop - kBottom - 2.0f * kHeader - kHint) / std::max(count, 1.0f));
        float y = kTop - kHeader * 0.5f;
        w_.label("In Battle", &panel, {0.0f, y}, {860.0f, kHeader}, "IN BATTLE", 38.0f, TitleWidgets::kGold);
        // Goes from the heading's centre to that of the first row: with a step of 150, from 440 to
        // 440 - 30 - 75 = 335.
        y -= kHeader * 0.5f + step * 0.5f;
        InventoryUIManager* m = manager_;
        std::vector<game::LoadoutButton>& buttons = manager_->*kind.buttons;
        for (int i = 0; i < static_cast<int>(kind.entries); ++i) {
            // y is already the centre of row i, so it first goes back up to that row's top edge to
            // place the heading. The row then lands 60 lower than it would have. A list with no
            // more entries than slots gets no second heading.
            if (i == kind.slots) {
                y += step * 0.5f - kHeader * 0.5f;
                w_.label("Reserve", &panel, {0.0f, y}, {860.0f, kHeader}, "RESERVE", 38.0f,
                         TitleWidgets::kDim);
                y -= kHeader * 0.5f + step * 0.5f;
            }
            const auto set = kind.set;
            engine::Button& button = ui_.button(std::string(kind.buttonPrefix) + " " + std::to_string(i),
                                                &panel, {0.0f, y}, {kButtonWidth, step - 12.0f}, "Button",
                                                kPlate, w_.clicked([m, set, i] { (m->*set)(i); }));
            GameObject& b = button.gameObject();
            // Used only within this pass, since the next emplace_back may move the elements and
            // leave the reference dangling.
            game::LoadoutButton& parts = buttons.emplace_back();
            parts.button = &b;
            // The icon shrinks with the row: a step of 136 or more keeps it at 96, a step of 89
            // gives 49.
            const float icon = std::min(96.0f, step - 40.0f);
            parts.icon = &ui_.sprite("Icon", &b, {-kButtonWidth * 0.5f + 80.0f, 2.0f}, {icon, icon},
                                     kind.icon, engine::Color::white());
            if (kind.counted) {
                // The quantity spans 260 to 400 and the name -280 to 240, while the icon ends at
                // -302 or further left, so the three do not overlap.
                parts.label = &w_.label("Label", &b, {kButtonWidth * 0.5f - 100.0f, 2.0f}, {140.0f, 80.0f},
                                        "", 48.0f, TitleWidgets::kCream, engine::Text::Align::Right);
                parts.name = &w_.label("Name", &b, {-20.0f, 2.0f}, {520.0f, 80.0f}, "", 40.0f,
                                       TitleWidgets::kCream, engine::Text::Align::Left);
            } else {
                // No name is set in this branch, which is why the loop below tests each part for
                // null.
                parts.label = &w_.label("Label", &b, {50.0f, 2.0f}, {kButtonWidth - 220.0f, 80.0f}, "", 48.0f,
                                        TitleWidgets::kCream);
            }
            // Shown once the manager fills them from the carried list.
            for (engine::Component* part :
                 std::initializer_list<engine::Component*>{parts.icon, parts.label, parts.name})
                if (part)
                    part->gameObject().setActive(false);
            y -= step;
        }
        // After the loop y lies one row past the last, so half a step up is the list's lower edge,
        // and the hint's centre hangs 42 below that. For an empty list the edge is the bottom of
        // the heading.
        w_.label("Hint", &panel, {0.0f, y + step * 0.5f - kHint * 0.6f}, {860.0f, 50.0f},
                 "Tap one to swap it between battle and reserve", 32.0f, TitleWidgets::kDim);
        panel.setActive(false);
        manager_->*kind.panel = &panel;
    }

    engine::Engine& engine_;
    // Must stay declared above w_, which is constructed from it: members are initialised in the
    // order of their declaration.
    UiBuilder ui_;
    TitleWidgets w_;
    GameObject& canvas_;
    // Set in build() before tabs() and panel() run, as both read it.
    InventoryUIManager* manager_ = nullptr;
};

} // namespace

// The Builder lasts only for this call. The manager returned is a component of the Inventory UI
// object, so the reference stays good after it.
InventoryUIManager& buildLoadoutPanel(engine::Engine& engine, GameObject& canvas,
                                      const std::string& playerTemplate) {
    return Builder(engine, canvas).build(playerTemplate);
}

} // namespace scenes
