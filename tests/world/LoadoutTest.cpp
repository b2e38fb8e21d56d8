/*
 * Checks the loadout screen from its swap rules up to its effect on battles, saves and the map.
 * Lists turns short texts such as "A B C | D" into move lists and written() turns lists back, so a
 * case reads as before, taps and after. LoadoutScreen puts such a list into the carried state and
 * builds the panel over it. Later tests use the game's own scenes and loadout, and the last ones
 * call LoadoutRules directly, without a screen.
 */
#include "ScratchDir.h"
#include "ScreenPieces.h"
#include "battle/CombatStateMachine.h"
#include "combat/MoveTemplate.h"
#include "combat/PlayerMenuManager.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "scenes/LoadoutPanel.h"
#include "scenes/SceneList.h"
#include "scenes/TitleWidgets.h"
#include "world/DataSaveManager.h"
#include "world/InventoryUIManager.h"
#include "world/LoadoutRules.h"
#include "world/ProcessState.h"
#include "world/SaveFile.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace game {
namespace {

enum class Kind { Attack, Shield, Spell, Item };

// Small loadouts written as the player sees them: carried slots, then "|", then the reserve; "-" is an
// empty entry; an item carries its quantity ("P3").
struct Lists {
    // A deque, because the lists hold pointers to these templates and adding at the end of a deque
    // leaves existing elements where they are. A vector would move them when it grows.
    std::deque<MoveTemplate> templates;

    // Looks up by name alone: the kind matters only when a name is first used. "a" asked for as an
    // attack and later as a shield is one template with only an attack part, so a list whose kind
    // matters needs names of its own.
    const MoveTemplate* named(const std::string& name, Kind kind) {
        for (const MoveTemplate& t : templates)
            if (t.name == name)
                return &t;
        MoveTemplate& t = templates.emplace_back();
        t.name = name;
        switch (kind) {
        case Kind::Attack:
            // The displayed name differs from the template's name, "A move" against "A", so a
            // button that shows the wrong one of the two is noticed.
            t.attack.emplace().attackStats.attackName = name + " move";
            break;
        case Kind::Shield:
            t.shield.emplace().shieldStats.shieldName = name + " move";
            break;
        case Kind::Spell:
            t.spell.emplace().spellStats.spellName = name + " move";
            break;
        case Kind::Item:
            t.item.emplace().itemStats.itemIcon = "icon " + name;
            t.item->itemStats.itemName = name + " item";
            break;
        }
        return &t;
    }
    // Throws for an unknown name instead of creating a move, so a misspelt name in a test cannot
    // pass unnoticed.
    MoveTemplate& edited(const std::string& name) {
        for (MoveTemplate& t : templates)
            if (t.name == name)
                return t;
        throw std::out_of_range("no move " + name);
    }
    // The bar is dropped, so entries are numbered straight through both sides: in "A B C | D", D
    // is entry 3.
    static std::vector<std::string> tokens(const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> out;
        for (std::string token; in >> token;)
            if (token != "|")
                out.push_back(token);
        return out;
    }
    std::vector<const MoveTemplate*> moves(const std::string& text, Kind kind) {
        std::vector<const MoveTemplate*> out;
        for (const std::string& t : tokens(text))
            out.push_back(t == "-" ? nullptr : named(t, kind));
        return out;
    }
    // The first character is the name and the rest the quantity: "P3" is three of P. "P0" is an
    // item with none left, which is not the same as the empty entry "-".
    std::vector<BattleItemInv> items(const std::string& text) {
        std::vector<BattleItemInv> out;
        for (const std::string& t : tokens(text))
            out.push_back(t == "-"
                              ? BattleItemInv{}
                              : BattleItemInv{named(t.substr(0, 1), Kind::Item), std::stoi(t.substr(1))});
        return out;
    }
};

// The reverse of moves(): the bar goes before the entry whose index equals slots. With 3 slots, A,
// null, C, B becomes "A - C | B"; a list with nothing in the reserve gets no bar.
std::string written(const std::vector<const MoveTemplate*>& list, int slots) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i)
        out += (i ? (static_cast<int>(i) == slots ? " | " : " ") : "") +
               (list[i] ? list[i]->name : std::string("-"));
    return out;
}
std::string written(const std::vector<BattleItemInv>& list, int slots) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i)
        out += (i ? (static_cast<int>(i) == slots ? " | " : " ") : "") +
               (list[i].item ? list[i].item->name + std::to_string(list[i].quantity) : std::string("-"));
    return out;
}

// The loadout screen on a canvas of its own, over carried lists the fixture sets.
struct LoadoutScreen {
    ScratchDir data{"downbeat-loadout"};
    engine::Engine engine{std::make_unique<ProcessState>(), {.dataDir = data.path()}};
    engine::HeadlessRunner run{engine};
    Lists lists;
    InventoryUIManager* manager = nullptr;

    // `author` may change the moves before the screen shows them.
    LoadoutScreen(Kind kind, const std::string& list, const std::function<void(Lists&)>& author = nullptr) {
        TempData& t = processState(engine).tempData;
        t.tempPlayerData = std::make_shared<PlayerStats>();
        t.tempBattleAttackList =
            std::make_shared<std::vector<const MoveTemplate*>>(lists.moves("a b c | d", Kind::Attack));
        t.tempBattleShieldList =
            std::make_shared<std::vector<const MoveTemplate*>>(lists.moves("a b c | d", Kind::Shield));
        t.tempBattleSpellList =
            std::make_shared<std::vector<const MoveTemplate*>>(lists.moves("a b c | d", Kind::Spell));
        t.tempBattleItemList = std::make_shared<std::vector<BattleItemInv>>(lists.items("a1 b1 c1 d1 | e1"));
        switch (kind) {
        case Kind::Attack:
            *t.tempBattleAttackList = lists.moves(list, kind);
            break;
        case Kind::Shield:
            *t.tempBattleShieldList = lists.moves(list, kind);
            break;
        case Kind::Spell:
            *t.tempBattleSpellList = lists.moves(list, kind);
            break;
        case Kind::Item:
            *t.tempBattleItemList = lists.items(list);
            break;
        }
        if (author)
            author(lists);
        // manager is set while the scene is being built, so it is null until the load below. The
        // frame after the load lets the new objects start before a test looks at them.
        engine.registerScene("Map", [this](engine::Engine& e) {
            engine::GameObject& canvas = e.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            manager = &scenes::buildLoadoutPanel(e, canvas, "Player");
        });
        engine.loadSceneNow("Map");
        run.runFrames(1);
    }

    TempData& carried() { return processState(engine).tempData; }
    // Calls the manager directly with an index into the whole list, so no page has to be open for
    // it.
    void tap(Kind kind, int entry) {
        switch (kind) {
        case Kind::Attack:
            manager->SetAttack(entry);
            break;
        case Kind::Shield:
            manager->SetShield(entry);
            break;
        case Kind::Spell:
            manager->SetSpell(entry);
            break;
        case Kind::Item:
            manager->SetItem(entry);
            break;
        }
    }
    // The default branch stands for items and gives the function a return on every path.
    const std::vector<LoadoutButton>& buttons(Kind kind) const {
        switch (kind) {
        case Kind::Attack:
            return manager->attackMoveButtons;
        case Kind::Shield:
            return manager->shieldMoveButtons;
        case Kind::Spell:
            return manager->spellMoveButtons;
        default:
            return manager->itemInvButtons;
        }
    }
    std::string list(Kind kind) {
        switch (kind) {
        case Kind::Attack:
            return written(*carried().tempBattleAttackList, 3);
        case Kind::Shield:
            return written(*carried().tempBattleShieldList, 3);
        case Kind::Spell:
            return written(*carried().tempBattleSpellList, 3);
        default:
            return written(*carried().tempBattleItemList, 4);
        }
    }
};

TEST(Loadout, TapsMoveEntriesBetweenTheCarriedSlotsAndTheReserve) {
    struct Case {
        const char* name;
        Kind kind;
        const char* before;
        std::vector<int> taps;
        const char* after;
    };
    // In the second case A trades with D, the first reserve entry, giving "D B C | A E"; then E
    // trades with slot 2, giving "D B E | A C". In the third, E fills slot 0 and D the remaining
    // gap at slot 2.
    const Case cases[] = {
        {"to a gap in the reserve, and back into the gap it left",
         Kind::Attack,
         "A B C | - D",
         {1, 4},
         "A D C | B -"},
        {"a full reserve swaps with its first entry, a full carry with slot 2",
         Kind::Attack,
         "A B C | D E",
         {0, 4},
         "D B E | A C"},
        {"gaps in the carried slots fill from the first", Kind::Attack, "- B - | D E", {4, 3}, "E B D | - -"},
        {"shields: a full reserve swaps", Kind::Shield, "A B C | D", {2}, "A B D | C"},
        {"spells: to the reserve's gap", Kind::Spell, "A B C | -", {1}, "A - C | B"},
        {"an empty button changes nothing", Kind::Attack, "A - C | D", {1, 1}, "A - C | D"},
        {"items: full carried slots swap with slot 3, counts go along",
         Kind::Item,
         "P3 E2 S1 G1 | - H4",
         {5},
         "P3 E2 S1 H4 | - G1"},
        {"items: slot 3 goes to the reserve's gap like the others",
         Kind::Item,
         "P3 E2 S1 G1 | - H4",
         {3},
         "P3 E2 S1 - | G1 H4"},
        {"items: none left still has its slot and can be moved",
         Kind::Item,
         "P0 E2 S1 G1 | -",
         {0},
         "- E2 S1 G1 | P0"},
        {"items: none left, swapped with a full reserve, shows what took its slot",
         Kind::Item,
         "P0 E2 S1 G1 | H1",
         {0},
         "H1 E2 S1 G1 | P0"},
        {"items: none left in the reserve, swapped in, and what takes its place shows",
         Kind::Item,
         "P1 E2 S1 G1 | H0",
         {4},
         "P1 E2 S1 H0 | G1"},
        {"items: an empty button changes nothing", Kind::Item, "P3 - S1 G1 | H1", {1}, "P3 - S1 G1 | H1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadoutScreen s(c.kind, c.before);
        // The taps run in order on the same screen, so each one starts from the list the one
        // before has left.
        for (int tap : c.taps)
            s.tap(c.kind, tap);
        EXPECT_EQ(s.list(c.kind), c.after);
        // What the buttons show: each filled entry, highlighted while carried; nothing for a gap.
        const int slots = c.kind == Kind::Item ? 4 : 3;
        const std::vector<std::string> after = Lists::tokens(c.after);
        const auto& buttons = s.buttons(c.kind);
        // Buttons and entries match one to one, gaps included. ASSERT protects the indexing in the
        // loop.
        ASSERT_EQ(buttons.size(), after.size());
        for (size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            // The children are told apart by position: 0 is the icon, 1 the move's name or the
            // item's quantity, and 2, on item buttons only, the item's name.
            engine::GameObject* b = buttons[i].button;
            const bool filled = after[i] != "-";
            EXPECT_EQ(b->child(0)->activeSelf(), filled);
            EXPECT_EQ(b->child(1)->activeSelf(), filled);
            if (c.kind == Kind::Item) {
                EXPECT_EQ(b->child(2)->activeSelf(), filled);
            }
            // A gap has no text or colour worth comparing, since its children are switched off.
            if (!filled)
                continue;
            const engine::Text& text = *b->child(1)->getComponent<engine::Text>();
            if (c.kind == Kind::Item) {
                EXPECT_EQ(b->child(0)->getComponent<engine::Sprite>()->image,
                          "icon " + after[i].substr(0, 1));
                EXPECT_EQ(text.text, after[i].substr(1));
                EXPECT_EQ(b->child(2)->getComponent<engine::Text>()->text, after[i].substr(0, 1) + " item");
            } else {
                EXPECT_EQ(text.text, after[i] + " move");
            }
            // Compared in both directions: carried entries must be highlighted and reserve entries
            // must not be.
            EXPECT_EQ(text.color == InventoryUIManager::kHighlight, static_cast<int>(i) < slots);
        }
    }
}

TEST(Loadout, AMoveShowsTheIconOfItsElementAsInTheBattlesMenuAndTakesItAlong) {
    struct Case {
        const char* name;
        Kind kind;
        Element element; // of the move's record of that kind
        const char* icon;
    };
    const Case cases[] = {
        {"an attack: the first element", Kind::Attack, Element::WIND, "Card.Element.WIND"},
        {"an attack: the last element", Kind::Attack, Element::DARKNESS, "Card.Element.DARKNESS"},
        {"a shield", Kind::Shield, Element::WATER, "Card.Element.WATER"},
        {"a shield of another element", Kind::Shield, Element::ICE, "Card.Element.ICE"},
        {"a spell (every spell here also carries a fire attack)", Kind::Spell, Element::LIGHT,
         "Card.Element.LIGHT"},
        {"an attack spell shows its spell's element, not its attack's", Kind::Spell, Element::NATURE,
         "Card.Element.NATURE"},
    };
    const std::string others = "Card.Element.ENERGY";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A is the case's move; the others are energy moves.
        LoadoutScreen s(c.kind, "A B C | D", [&](Lists& lists) {
            // Energy on the other moves makes A's icon recognisable wherever it ends up, as no
            // case uses that element for A.
            for (const char* name : {"A", "B", "C", "D"}) {
                MoveTemplate& m = lists.edited(name);
                const Element element = name[0] == 'A' ? c.element : Element::ENERGY;
                if (m.attack)
                    m.attack->attackStats.attackElement = element;
                if (m.shield)
                    m.shield->shieldStats.shieldElement = element;
                if (m.spell) {
                    m.spell->spellStats.spellElement = element;
                    // Gives each spell an attack part of another element. An icon taken from the
                    // wrong part would be the fire one, which no case expects.
                    m.attack.emplace().attackStats.attackElement = Element::FIRE;
                }
            }
        });
        const auto& buttons = s.buttons(c.kind);
        auto iconOf = [&](size_t i) { return buttons[i].icon->image; };
        EXPECT_EQ(iconOf(0), c.icon);
        EXPECT_EQ(iconOf(3), others) << "a reserve row";
        // The reserve is full, so entry 0 trades with entry 3, the first one there.
        s.tap(c.kind, 0); // trades places with D
        EXPECT_EQ(iconOf(0), others);
        EXPECT_EQ(iconOf(3), c.icon) << "the icon goes along with its move";
    }
}

TEST(Loadout, AtStartAnItemWithNoneLeftIsLeftAsTheScreenShowsIt) {
    // Right after opening, P0 has no icon or text although it fills its slot. Once a tap has
    // redrawn the buttons, an item with none left is shown, as the cases above expect. E2 beside
    // it proves that the row as a whole is drawn.
    LoadoutScreen s(Kind::Item, "P0 E2 S1 G1 | H1");
    engine::GameObject* none = s.manager->itemInvButtons[0].button;
    EXPECT_FALSE(none->child(0)->activeSelf());
    EXPECT_FALSE(none->child(1)->activeSelf());
    EXPECT_TRUE(s.manager->itemInvButtons[1].button->child(1)->activeSelf());
}

TEST(Loadout, TheTabsShowOnePanelAtATimeAndBackClosesTheScreen) {
    LoadoutScreen s(Kind::Attack, "A B C | D");
    InventoryUIManager& m = *s.manager;
    engine::GameObject* panels[] = {m.attackList, m.shieldList, m.spellList, m.itemInventory};
    // One digit for each panel in the order attacks, shields, spells, items, so "0100" means that
    // only the shields show. activeInHierarchy() also makes a panel count as hidden when the
    // screen around it is closed.
    auto shownPanels = [&] {
        std::string out;
        for (engine::GameObject* p : panels)
            out += p->activeInHierarchy() ? "1" : "0";
        return out;
    };
    // The open page's tab is lit, however the page was opened.
    auto litTabs = [&] {
        // The frame gives the tabs time to take the colour of the page that is now open.
        s.run.runFrames(1);
        std::string out;
        for (const char* tab : {"Attacks Tab", "Shields Tab", "Spells Tab", "Items Tab"}) {
            const engine::Color c = s.engine.find(tab)->getComponent<engine::Sprite>()->color;
            out += c.r == scenes::TitleWidgets::kPrimary.r && c.b == scenes::TitleWidgets::kPrimary.b ? "1"
                                                                                                      : "0";
        }
        return out;
    };
    EXPECT_EQ(shownPanels(), "0000");
    m.InventoryButton();
    EXPECT_EQ(shownPanels(), "1000");
    EXPECT_EQ(litTabs(), "1000");
    EXPECT_TRUE(s.run.pressButton("Items Tab"));
    s.run.runFrames(1);
    EXPECT_EQ(shownPanels(), "0001");
    EXPECT_EQ(litTabs(), "0001");
    EXPECT_TRUE(s.run.pressButton("Shields Tab"));
    s.run.runFrames(1);
    EXPECT_EQ(shownPanels(), "0100");
    EXPECT_EQ(litTabs(), "0100");
    // Opened by a direct call and not by its tab, to show that the lit tab follows the page and
    // not the press.
    m.SpellButton();
    EXPECT_EQ(shownPanels(), "0010");
    EXPECT_EQ(litTabs(), "0010");
    EXPECT_TRUE(s.run.pressButton("Loadout Back"));
    s.run.runFrames(1);
    EXPECT_EQ(shownPanels(), "0000");
    EXPECT_FALSE(m.loadoutScreen->activeSelf());
}

TEST(Loadout, AChangeIsSeenByTheNextBattlesMenusAndWrittenByTheNextSave) {
    ScratchDir data{"downbeat-loadout-battle"};
    engine::Engine engine{std::make_unique<ProcessState>(), {.dataDir = data.path()}};
    engine::HeadlessRunner run{engine};
    scenes::registerAll(engine);
    InventoryUIManager* manager = nullptr;
    // No carried lists are set up here, so the scene has to provide the shipped loadout itself;
    // the assertions after the load check that it did.
    engine.registerScene("Loadout Only", [&](engine::Engine& e) {
        engine::GameObject& canvas = e.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        manager = &scenes::buildLoadoutPanel(e, canvas, "Player");
    });
    engine.loadSceneNow("Loadout Only");
    run.runFrames(1);
    const TempData& t = processState(engine).tempData;
    ASSERT_TRUE(t.tempBattleAttackList);
    // With three carried slots, a fourth entry is needed for the reserve to have a first one, at
    // index 3.
    ASSERT_GE(t.tempBattleAttackList->size(), 4u);
    const MoveTemplate* reserve = (*t.tempBattleAttackList)[3];
    manager->InventoryButton();
    // The outcome holds whether or not the reserve has a gap. With a gap, slot 0 empties and the
    // second press fills it. Without one, this press already trades entries 0 and 3, and the
    // second press trades with slot 2, leaving slot 0 alone.
    ASSERT_TRUE(run.pressButton("Attack 0")); // the first carried attack goes to the reserve...
    run.runFrames(1);
    ASSERT_TRUE(run.pressButton("Attack 3")); // ...and the first reserve attack takes its place
    run.runFrames(1);
    const MoveTemplate* first = (*t.tempBattleAttackList)[0];
    ASSERT_EQ(first, reserve);

    engine.loadSceneNow("CombatTest");
    auto* battle = engine.find("BattleStateManager")->getComponent<CombatStateMachine>();
    // The menu's list is filled only some time after the battle scene has loaded, so the test
    // waits for it before reading entry 0.
    ASSERT_TRUE(run.runUntil([&] { return !battle->playerMenu->playerAttackList.empty(); }, 600));
    EXPECT_EQ(battle->playerMenu->playerAttackList[0], reserve) << "the battle's menu carries the change";

    DataSaveManager::SaveData(engine);
    std::string error;
    // Read through the engine's storage under the manager's own file name, so the test needs no
    // path. The save holds names, which is why the next check compares text and not pointers.
    const auto saved = SaveFile::read(*engine.storage().read(DataSaveManager::saveFile).bytes, error);
    ASSERT_TRUE(saved) << error;
    ASSERT_FALSE(saved->battleAttackList.empty());
    EXPECT_EQ(saved->battleAttackList[0], reserve->name);
}

TEST(Loadout, TheMapsLoadoutControlOpensTheScreenOverTheMap) {
    ScratchDir data{"downbeat-loadout-map"};
    engine::Engine engine{std::make_unique<ProcessState>(), {.dataDir = data.path()}};
    engine::HeadlessRunner run{engine};
    scenes::registerAll(engine);
    engine.loadSceneNow("Overworld");
    run.runSeconds(1.0);
    // find() gives null for the hidden screen, so the pointer has to be fetched again once the
    // screen is open.
    engine::GameObject* screen = engine.find("Loadout");
    EXPECT_EQ(screen, nullptr) << "hidden until opened";
    ASSERT_TRUE(run.pressButton("Loadout Button"));
    run.runFrames(1);
    screen = engine.find("Loadout");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(engine.find("Attack List") != nullptr);
    EXPECT_FALSE(run.pressButton("Loadout Button")) << "the map behind cannot be reached";
    // Every list of the shipped loadout, its headers and its hint fit between the tabs and Back.
    for (const char* tab : {"Attacks Tab", "Shields Tab", "Spells Tab", "Items Tab"}) {
        ASSERT_TRUE(run.pressButton(tab));
        run.runFrames(1);
        // Compared with an empty list instead of a count, so a failure prints what overlaps.
        EXPECT_EQ(screen_pieces::overlaps(*screen), std::vector<std::string>{}) << tab;
    }
    ASSERT_TRUE(run.pressButton("Loadout Back"));
    run.runFrames(1);
    EXPECT_EQ(engine.find("Loadout"), nullptr);
}

TEST(LoadoutRules, ATapTradesPlacesWithTheFirstGapOrEntryOfTheOtherSide) {
    struct Case {
        const char* name;
        const char* list; // carried slots (three), "|", the reserve
        int tapped;
        // Empty when the tap must do nothing.
        std::optional<int> other;
    };
    // In the first case A goes to entry 5, the first gap after the bar; the gap at entry 1 is on
    // A's own side and does not count. The last case taps entry 4 of a list that ends at 3.
    const Case cases[] = {
        {"carried: into the reserve's first gap", "A - C | D E - -", 0, 5},
        {"carried: a full reserve trades with its first entry", "A B C | D E", 2, 3},
        {"carried: no reserve to go to", "A B C", 1, std::nullopt},
        {"reserve: into the first carried gap", "A - - | D E", 4, 1},
        {"reserve: full carried slots trade with the last", "A B C | D E", 4, 2},
        {"a gap", "A - C | D", 1, std::nullopt},
        {"outside the list", "A B C | D", 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lists lists;
        // The rules see only which entries are filled, so the same function serves moves and items
        // and needs no screen.
        const auto swap = LoadoutRules::tap(LoadoutRules::filledEntries(lists.moves(c.list, Kind::Attack)),
                                            c.tapped, InventoryUIManager::kMoveSlots);
        // Both must agree on whether there is a swap before either value is read.
        ASSERT_EQ(swap.has_value(), c.other.has_value());
        if (swap) {
            EXPECT_EQ(swap->tapped, c.tapped);
            EXPECT_EQ(swap->other, *c.other);
        }
    }
}

TEST(LoadoutRules, AnItemNoneAreLeftOfStillHoldsItsCarriedSlot) {
    Lists lists;
    const auto items = lists.items("P1 E0 S1 G1 | - H1");
    // H1 is entry 5, as the empty reserve entry before it is counted too. Were E0 taken for a gap,
    // the result would be 1.
    const auto swap =
        LoadoutRules::tap(LoadoutRules::filledEntries(items), 5, InventoryUIManager::kItemSlots);
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->other, 3) << "E0 is not a gap: H1 trades with the last carried slot";
}

} // namespace
} // namespace game
