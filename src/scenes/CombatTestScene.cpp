/*
 * Assembles the battle scene in code: the battle object with its managers, the battlefield, the
 * effects, the menus and windows, and the layer the screen fades on. A short-lived builder creates
 * the objects in a fixed order and keeps pointers to the managers, which later steps wire to the
 * objects they control. Button callbacks hold those manager pointers and not the builder, so they
 * go on working after it is gone. The entry point loads the tuning and makes sure that there is an
 * encounter to fight before it builds.
 */
#include "scenes/CombatTestScene.h"

#include "battle/Banner.h"
#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "battle/GUIInteractionManager.h"
#include "battle/MoveManager.h"
#include "battle/PopIn.h"
#include "battle/PostBattleManager.h"
#include "combat/Encounter.h"
#include "combat/FloatingTextLayout.h"
#include "combat/PlayerMenuManager.h"
#include "combat/StatCalculator.h"
#include "engine/Engine.h"
#include "rhythm/TimedDestroy.h"
#include "scenes/CombatTestTuning.h"
#include "scenes/HideWhileActive.h"
#include "scenes/RhythmStageBuilder.h"
#include "scenes/ScreenFade.h"
#include "scenes/UiBuilder.h"
#include "scenes/UnitTemplates.h"
#include "world/ProcessState.h"
#include "world/TransitionFade.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vec2;
using Palette = CombatTestTuning::Palette;

// White with zero alpha: the battlefield's two lights are built with it and so add nothing to the
// picture until their colour is changed.
constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.85f};

// Shown by the battle, each time hidden again after its time.
void hideAfter(GameObject& object, float seconds) {
    auto& timer = object.addComponent<game::TimedDestroy>();
    timer.destroyTime = seconds;
    timer.toggleInactivate = true;
    // Hidden from the start; whoever holds the object activates it to show it, and the timer above
    // is set to put it away again instead of destroying it.
    object.setActive(false);
}

Color withAlpha(Color c, float a) {
    // The colour came in by value, so the palette entry it was taken from keeps its own alpha.
    c.a = a;
    return c;
}

// A text with a dark outline, for numbers and titles drawn over busy backgrounds.
Text& outlined(Text& text, float distance = 3.0f) {
    // Changes the text in place and returns the same one, so a call can wrap its creation and
    // still be chained with .bold or have its address taken.
    text.outlineColor = kShadow;
    text.outlineDistance = {distance, distance};
    return text;
}

// Everything the battle object and its helpers are wired to, filled in while the scene is built.
struct Scene {
    // The builder only borrows these objects. Each pointer is null until the step that creates its
    // object has run, which is what fixes the order in build().
    game::CombatStateMachine* battle = nullptr;
    game::CombatGUIManager* gui = nullptr;
    game::MoveManager* moves = nullptr;
    game::GUIInteractionManager* menus = nullptr;
    // Set in buildCanvas before the move menus are built, because they append their buttons to its
    // lists.
    game::PlayerMenuManager* playerMenu = nullptr;
    // Made with the game managers but used last, when the front canvas gives it its layer.
    game::TransitionFade* fade = nullptr;
    GameObject* pool = nullptr;
    game::PostBattleManager* post = nullptr;
};

// Exists for the length of one build. Nothing that outlives it, such as a callback or a template,
// may capture `this` or refer to the tuning.
class Builder {
public:
    Builder(engine::Engine& engine, const CombatTestTuning& tuning)
        : engine_(engine), ui_(engine), tuning_(tuning), p_(tuning.palette) {}

    void build();

private:
    void buildBattleObject();
    void buildWorld();
    void buildGameManagers();
    void buildCanvas();
    GameObject& unitPanel(const std::string& name, GameObject* canvas, Vec2 position, bool enemy,
                          game::UnitPanel& parts);
    GameObject& pill(const std::string& name, GameObject* parent, Vec2 position, Vec2 size);
    void buildChoicePanel(GameObject* menu);
    GameObject& menuPanel(const std::string& name, GameObject* parent, const std::string& current);
    void buildAttackMenu(GameObject* menu);
    void buildShieldMenu(GameObject* menu);
    void buildSpellMenu(GameObject* menu);
    void buildItemMenu(GameObject* menu);
    GameObject& moveCard(const std::string& name, GameObject* panel, float x, std::function<void()> onClick);
    void cardTexts(GameObject& card, game::MoveButton& parts, const std::string& powerIcon);
    GameObject& moveBanner(const std::string& name, GameObject* canvas, Color colour,
                           game::MoveBannerTexts& texts);
    GameObject& window(const std::string& name, GameObject* canvas, Vec2 size);
    GameObject& windowTitle(GameObject& window, const std::string& title, Color colour, float y = 390.0f);
    engine::Button& textButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                               const std::string& label, Color colour, std::function<void()> onClick,
                               float fontSize = 44.0f);
    void buildVictoryWindow(GameObject* canvas);
    void buildLevelUpWindow(GameObject* canvas);
    void buildDefeatWindow(GameObject* canvas);
    void buildRetreatWindow(GameObject* canvas);
    void buildFrontCanvas();
    void registerTemplates();
    // A button's action after its click sound.
    std::function<void()> clicked(int sound, std::function<void()> action);

    engine::Engine& engine_;
    UiBuilder ui_;
    // A reference, so the tuning must live until build() returns; p_ is a shorthand for the
    // palette inside it.
    const CombatTestTuning& tuning_;
    const Palette& p_;
    Scene s_;
};

// The order matters. The battle object comes first because the later steps store pointers in its
// components; the managers come before the canvases because the rhythm stage needs the pool and
// the front canvas needs the fade.
void Builder::build() {
    registerTemplates();
    game::buildMusicManager(engine_);
    buildBattleObject();
    buildWorld();
    buildGameManagers();
    buildCanvas();
    buildFrontCanvas();
}

std::function<void()> Builder::clicked(int sound, std::function<void()> action) {
    // Copied out of the builder so that the returned function does not depend on it.
    // buildBattleObject must have run by now, or a null pointer would be captured. Of the sounds
    // passed in, 1 goes with opening a move menu, 2 with choosing a move or ending the turn, 3
    // with going back or asking to retreat.
    game::CombatGUIManager* gui = s_.gui;
    return [gui, sound, action = std::move(action)] {
        gui->ButtonSound(sound);
        action();
    };
}

// ---- templates ----

void Builder::registerTemplates() {
    struct BannerLook {
        const char* templateName;
        const char* label;
        Color colour;
    };
    // The template names must stay the same as the turn indicator names set in buildBattleObject,
    // as the battle is given the names and not objects.
    const BannerLook looks[] = {{"PlayerTurnBanner", "YOUR TURN", p_.mana},
                                {"EnemyTurnBanner", "ENEMY TURN", p_.crimson}};
    for (const BannerLook& look : looks) {
        // Plain copies for the lambda below, which is called long after the builder and the
        // palette are gone; capturing p_ instead would leave it dangling.
        const std::string label = look.label;
        const Color colour = look.colour;
        const Color text = p_.text;
        engine_.registerTemplate(
            look.templateName, [=](engine::Engine& e, GameObject* parent) -> GameObject& {
                UiBuilder ui(e);
                engine::Sprite& ribbon =
                    ui.sprite(look.templateName, parent, {}, {1080.0f, 190.0f}, "Banner", colour);
                GameObject& root = ribbon.gameObject();
                ui.sprite("Shine", &root, {0.0f, 60.0f}, {1080.0f, 40.0f}, "BannerShine",
                          withAlpha(kWhite, 0.25f));
                outlined(ui.text("Label", &root, {0.0f, 0.0f}, {1000.0f, 120.0f}, label, 92.0f, text), 5.0f)
                    .bold = true;
                // Each turn banner is a fresh object made from the template, so it is removed when
                // done; the move banners further down are single objects used again and are hidden
                // instead.
                root.addComponent<game::Banner>().whenDone = game::Banner::WhenDone::Remove;
                return root;
            });
    }
}

// ---- the battle object ----

void Builder::buildBattleObject() {
    // One object carries all the battle's components, and s_ keeps them for the wiring in the
    // later steps.
    GameObject& o = engine_.createObject("BattleStateManager");
    s_.battle = &o.addComponent<game::CombatStateMachine>();
    s_.gui = &o.addComponent<game::CombatGUIManager>();
    s_.moves = &o.addComponent<game::MoveManager>();
    s_.menus = &o.addComponent<game::GUIInteractionManager>();
    s_.post = &o.addComponent<game::PostBattleManager>();
    auto& calculator = o.addComponent<game::StatCalculator>();

    game::CombatStateMachine& b = *s_.battle;
    b.gui = s_.gui;
    b.statCalculator = &calculator;
    b.playerTemplate = tuning_.playerTemplate;
    b.playerTurnIndicator = "PlayerTurnBanner";
    b.enemyTurnIndicator = "EnemyTurnBanner";
    b.crimsonDropTime = tuning_.crimsonDropTime;
    b.levelRaiseStatCount = tuning_.levelRaiseStatCount;

    // The battle object owns the current player and enemy; these read them there.
    s_.post->combatFSM = s_.battle;
    s_.post->statCalculator = &calculator;
    // The state machine serves as the source of the current units for both the interface and the
    // calculator, so neither keeps a player or enemy of its own.
    s_.gui->units = s_.battle;
    calculator.units = s_.battle;

    s_.gui->statusIcons = tuning_.statusIcons;
    s_.gui->highHpColor = tuning_.highHpColor;
    s_.gui->lowHpColor = tuning_.lowHpColor;
}

// ---- the battlefield (world units: 10 tall, 5.625 wide) ----

void Builder::buildWorld() {
    // Built without a sprite and inactive, since the picture depends on the battle; the battle
    // gets the image to fill in.
    engine::Image& background = ui_.image("Background", nullptr, {}, {5.625f, 10.0f}, "", kWhite);
    background.gameObject().setActive(false);
    s_.battle->backgroundImage = &background;

    GameObject& lighting = ui_.node("Lighting", nullptr);
    // Both lights hang under one node, so activating that node switches the pair.
    s_.battle->lights[0] =
        &ui_.sprite("Light 1", &lighting, {-1.5f, 2.4f}, {3.4f, 3.4f}, "LightGlow", kClear);
    s_.battle->lights[1] = &ui_.sprite("Light 2", &lighting, {1.6f, 0.4f}, {3.4f, 3.4f}, "LightGlow", kClear);
    lighting.setActive(false);
    s_.battle->lighting = &lighting;

    // No pointer to this node is kept here, so its name is what identifies it; check for users of
    // the name before changing it.
    ui_.node("PlayerUnit", nullptr, {-1.4f, 0.6f});
    GameObject& enemyUnit = ui_.node("EnemyUnit", nullptr, {1.4f, 0.8f});
    // Behind the enemy's figure, which is placed under the same parent; around its body, not its feet.
    engine::Sprite& rage = ui_.sprite("Rage FX", &enemyUnit, {0.0f, 0.9f}, {2.6f, 2.6f}, "RageAura",
                                      withAlpha(p_.crimson, 0.7f));
    // Inactive until the enemy's rage is to be seen. No timer is attached, unlike the mana effect
    // below, so it stays up until it is switched off.
    rage.gameObject().setActive(false);
    s_.battle->enemyRageFX = &rage.gameObject();

    engine::Sprite& mana = ui_.sprite("Mana FX", nullptr, {}, {1.8f, 1.8f}, "ManaRegen", p_.mana);
    // The same override as the effects in buildGameManagers, so this one sorts level with them.
    mana.sortingOverride = 20;
    hideAfter(mana.gameObject(), 1.2f);
    s_.battle->manaFX = &mana.gameObject();
}

void Builder::buildGameManagers() {
    GameObject& managers = ui_.node("Game Managers", nullptr);
    game::buildSoundManager(engine_, &managers);
    // An empty parent for now; buildCanvas hands it to the rhythm stage.
    s_.pool = &ui_.node("Object Pool", &managers);
    s_.fade = &buildTransitionFade(engine_, managers, tuning_.customTransitionTime);
    // The effect holder: the figures show its effects by name.
    GameObject& effects = ui_.node("Effects", &managers);
    // One hidden object for each effect in the tuning. Since they are looked up by name, the names
    // in the tuning should be distinct, and a new effect needs no change here.
    for (const CombatTestTuning::Effect& fx : tuning_.effects) {
        engine::Sprite& sprite = ui_.sprite(fx.name, &effects, {}, {fx.size, fx.size}, fx.sprite, fx.colour);
        sprite.sortingOverride = 20;
        hideAfter(sprite.gameObject(), fx.seconds);
        s_.battle->effects.objects.push_back(&sprite.gameObject());
    }
}

// ---- the screen ----

GameObject& Builder::pill(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    return ui_.sprite(name, parent, position, size, "Pill", p_.panel).gameObject();
}

// Children by index: 0 bar back, 1 fill area (child 0 the fill), 2 portrait, 3 name, 4 level, 5 bar frame,
// 6 HP text, 7 shield text, 8 status icon, 9 the enemy's attack warning or the player's multipliers.
GameObject& Builder::unitPanel(const std::string& name, GameObject* canvas, Vec2 position, bool enemy,
                               game::UnitPanel& parts) {
    // Child indices follow the order of creation, so inserting a part in the middle shifts all
    // those after it. Add new parts at the end, or update whatever relies on the indices listed
    // above.
    engine::Sprite& plate = ui_.sprite(name, canvas, position, {1040.0f, 160.0f}, "Panel", p_.panel);
    GameObject& panel = plate.gameObject();
    const Vec2 bar{70.0f, -8.0f};
    const Vec2 barSize{720.0f, 44.0f};
    // A little larger than the bar: its rim frames the fill.
    ui_.sprite("Bar Back", &panel, bar, {barSize.x + 10.0f, barSize.y + 10.0f}, "BarBack", p_.barBack);
    GameObject& area = ui_.node("Fill Area", &panel, bar);
    // The fill is 712 by 36 and the back 730 by 54, both centred on the bar, which leaves a rim of
    // 9 on every side.
    engine::Image& fill =
        ui_.image("Fill", &area, {}, {barSize.x - 8.0f, barSize.y - 8.0f}, "BarFill", tuning_.highHpColor);
    // A dark figure until the battle shows who stands there.
    parts.portrait =
        &ui_.sprite("Portrait", &panel, {-440.0f, 0.0f}, {136.0f, 136.0f}, "PortraitUnknown", kWhite);
    parts.name =
        &ui_.text("Name", &panel, {-110.0f, 48.0f}, {460.0f, 48.0f}, "", 40.0f, p_.text, Text::Align::Left);
    parts.name->bold = true;
    parts.level = &ui_.text("Level", &panel, {330.0f, 48.0f}, {240.0f, 48.0f}, "", 34.0f, p_.accent,
                            Text::Align::Right);
    // Centred 11 above the bar's middle and 17.6 tall, so the shine covers only the upper half of
    // the fill.
    ui_.sprite("Bar Gloss", &panel, {bar.x, bar.y + barSize.y * 0.25f}, {barSize.x - 8.0f, barSize.y * 0.4f},
               "BarGloss", withAlpha(kWhite, 0.18f));
    // A thin outline: a thick one smears digits this small.
    parts.hp = &outlined(ui_.text("HP Text", &panel, bar, barSize, "", 34.0f, p_.text), 2.0f);
    parts.hp->bold = true;
    parts.shield = &ui_.text("Shield Text", &panel, {-160.0f, -56.0f}, {360.0f, 40.0f}, "", 32.0f, p_.shield,
                             Text::Align::Left);
    parts.statusIcon = &ui_.image("Status Icon", &panel, {-385.0f, -45.0f}, {56.0f, 56.0f}, "", kWhite);
    parts.statusIcon->gameObject().setActive(false);
    // The last child differs by side. Only the enemy's panel sets parts.warning, and only the
    // player's sets the two multiplier texts, which live on the manager and not in `parts`; a
    // second player panel would take them over.
    if (enemy) {
        Text& warning = ui_.text("Warning", &panel, {360.0f, -56.0f}, {240.0f, 40.0f}, "", 32.0f, p_.warning,
                                 Text::Align::Right);
        warning.bold = true;
        // The count alone ("2 turns!", "Ready!") does not say what is coming.
        ui_.text("Caption", &warning.gameObject(), {-250.0f, 0.0f}, {260.0f, 40.0f}, "Power attack:", 32.0f,
                 p_.textDim, Text::Align::Right);
        warning.gameObject().setActive(false);
        parts.warning = &warning;
    } else {
        GameObject& mods = ui_.node("Modifiers", &panel, {330.0f, -54.0f});
        ui_.sprite("Str Icon", &mods, {-130.0f, 0.0f}, {34.0f, 34.0f}, "StrengthIcon", p_.warning);
        s_.gui->strModText =
            &ui_.text("Str Mod", &mods, {-65.0f, 0.0f}, {90.0f, 40.0f}, "1x", 32.0f, p_.text);
        ui_.sprite("Def Icon", &mods, {20.0f, 0.0f}, {34.0f, 34.0f}, "DefenceIcon", p_.shield);
        s_.gui->defModText = &ui_.text("Def Mod", &mods, {85.0f, 0.0f}, {90.0f, 40.0f}, "1x", 32.0f, p_.text);
    }
    auto& slider = panel.addComponent<engine::Slider>();
    // The slider works on the fill made above, and starts at zero so that the bar is empty until
    // the battle sets the health.
    slider.fill = &fill;
    slider.setValue(0.0f);
    parts.hpBar = &slider;
    return panel;
}

engine::Button& Builder::textButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                                    const std::string& label, Color colour, std::function<void()> onClick,
                                    float fontSize) {
    // The label is a child of the button, 20 narrower and 10 lower in height than it, so that the
    // text keeps off the rim. Callers add extras such as icons after it.
    engine::Button& button = ui_.button(name, parent, position, size, "Button", colour, std::move(onClick));
    outlined(ui_.text("Label", &button.gameObject(), {}, {size.x - 20.0f, size.y - 10.0f}, label, fontSize,
                      p_.text))
        .bold = true;
    return button;
}

void Builder::buildChoicePanel(GameObject* menu) {
    engine::Sprite& plate = ui_.sprite("Choice Panel", menu, {}, {1040.0f, 460.0f}, "Panel", p_.panel);
    // The plate itself takes touches, so a tap between two buttons stops here and does not reach
    // what lies behind.
    plate.raycastTarget = true;
    GameObject* panel = &plate.gameObject();
    game::GUIInteractionManager* m = s_.menus;
    struct Entry {
        const char* name;
        const char* label;
        const char* icon;
        Vec2 position;
        void (game::GUIInteractionManager::*open)();
    };
    // Two columns of buttons 500 wide at x -258 and 258: they span -508 to -8 and 8 to 508,
    // leaving 16 between them and 12 to the panel's edges.
    const Entry entries[] = {
        {"Attack Button",
         "ATTACK",
         "AttackIcon",
         {-258.0f, 125.0f},
         &game::GUIInteractionManager::AttackMenu},
        {"Shield Button", "SHIELD", "ShieldIcon", {258.0f, 125.0f}, &game::GUIInteractionManager::ShieldMenu},
        {"Spell Button", "SPELL", "SpellIcon", {-258.0f, -25.0f}, &game::GUIInteractionManager::SpellMenu},
        {"Item Button", "ITEMS", "ItemIcon", {258.0f, -25.0f}, &game::GUIInteractionManager::ItemMenu},
    };
    for (const Entry& e : entries) {
        // The method pointer is copied into the callback because this table is gone once the
        // function returns.
        engine::Button& b = textButton(e.name, panel, e.position, {500.0f, 136.0f}, e.label, p_.button,
                                       clicked(1, [m, open = e.open] { (m->*open)(); }), 48.0f);
        ui_.sprite("Icon", &b.gameObject(), {-190.0f, 0.0f}, {76.0f, 76.0f}, e.icon, kWhite);
    }
    // Retreat and end turn do opposite things: a wide gap between them, retreat the smaller.
    textButton("Retreat Button", panel, {-368.0f, -168.0f}, {280.0f, 120.0f}, "RETREAT", p_.buttonDanger,
               clicked(3, [m] { m->RetreatMenu(); }), 36.0f);
    game::MoveManager* moves = s_.moves;
    textButton("End Turn Button", panel, {268.0f, -168.0f}, {480.0f, 120.0f}, "END TURN", p_.accent,
               clicked(2, [moves] { moves->EndTurn(); }), 40.0f);
    s_.gui->playerChoiceGUI = panel;
}

// A move menu: tabs to the other menus along the top, its buttons, and a back button.
GameObject& Builder::menuPanel(const std::string& name, GameObject* parent, const std::string& current) {
    // `current` must be one of the kinds in the table below, such as "Item" and not the label
    // "ITEMS"; with another word no tab would be marked as open.
    engine::Sprite& plate = ui_.sprite(name, parent, {}, {1040.0f, 460.0f}, "Panel", p_.panel);
    plate.raycastTarget = true;
    GameObject& panel = plate.gameObject();
    game::GUIInteractionManager* m = s_.menus;
    struct Tab {
        const char* kind;
        const char* label;
        void (game::GUIInteractionManager::*open)();
    };
    const Tab tabs[] = {{"Attack", "ATTACK", &game::GUIInteractionManager::AttackMenu},
                        {"Shield", "SHIELD", &game::GUIInteractionManager::ShieldMenu},
                        {"Spell", "SPELL", &game::GUIInteractionManager::SpellMenu},
                        {"Item", "ITEMS", &game::GUIInteractionManager::ItemMenu}};
    // One row of finger-sized controls along the top, centred in the panel: back first, then the four
    // menus.
    textButton("Back Button", &panel, {-405.0f, 168.0f}, {170.0f, 120.0f}, "BACK",
               withAlpha(p_.button, 0.85f), clicked(3, [m] { m->GoBack(); }), 34.0f);
    // The back button spans -490 to -320. Tabs 192 wide at steps of 202.5 begin at -309.5 and end
    // at 490, so the gaps are all 10.5 and the row is centred. A changed width or a fifth tab
    // means working out these numbers again.
    float x = -213.5f;
    for (const Tab& t : tabs) {
        // The open menu's own tab is drawn in the accent colour but stays a working button that
        // asks for the same menu.
        const bool open = current == t.kind;
        textButton(std::string(t.kind) + " Tab", &panel, {x, 168.0f}, {192.0f, 120.0f}, t.label,
                   open ? p_.accent : withAlpha(p_.button, 0.7f),
                   clicked(1, [m, fn = t.open] { (m->*fn)(); }), 32.0f);
        x += 202.5f;
    }
    // Every move menu starts hidden, while the choice panel is left active, so it is the one in
    // view when the parent menu is first shown.
    panel.setActive(false);
    return panel;
}

GameObject& Builder::moveCard(const std::string& name, GameObject* panel, float x,
                              std::function<void()> onClick) {
    // The first element icon is a starting picture; the icons are also given to the player menu in
    // buildCanvas. Cards are 320 wide and their callers place them 340 apart, which leaves 20
    // between them.
    return ui_
        .button(name, panel, {x, -62.0f}, {320.0f, 290.0f}, tuning_.elementIcons[0], kWhite,
                std::move(onClick))
        .gameObject();
}

// An attack or shield card's name, cost, power icon and power, in that child order; an empty slot hides
// them all.
void Builder::cardTexts(GameObject& card, game::MoveButton& parts, const std::string& powerIcon) {
    // Small enough that the longest name keeps clear of the card's rim.
    parts.name = &outlined(ui_.text("Name", &card, {0.0f, 100.0f}, {290.0f, 46.0f}, "", 30.0f, p_.text));
    parts.name->bold = true;
    parts.cost = &outlined(ui_.text("Cost", &card, {0.0f, -76.0f}, {300.0f, 80.0f}, "", 32.0f, p_.shield));
    GameObject& icon =
        ui_.sprite("Power Icon", &card, {-60.0f, 10.0f}, {60.0f, 60.0f}, powerIcon, kWhite).gameObject();
    parts.power =
        &outlined(ui_.text("Power", &card, {25.0f, 10.0f}, {120.0f, 64.0f}, "", 54.0f, p_.text), 4.0f);
    parts.power->bold = true;
    // Whatever is listed here is what goes away with an empty slot, so a part added to the card
    // must be added here as well. The card's own object is not in the list.
    parts.slotParts = {&parts.name->gameObject(), &parts.cost->gameObject(), &icon,
                       &parts.power->gameObject()};
}

void Builder::buildAttackMenu(GameObject* menu) {
    GameObject& panel = menuPanel("Attack Menu", menu, "Attack");
    game::MoveManager* moves = s_.moves;
    for (int i = 0; i < 3; ++i) {
        // The index i links three things: the card's place, its entry in attackButtons and the
        // slot passed to ChooseAttack. The callback copies it, so each card keeps its own.
        GameObject& b =
            moveCard("Attack " + std::to_string(i + 1), &panel, -340.0f + 340.0f * static_cast<float>(i),
                     clicked(2, [moves, i] { moves->ChooseAttack(i); }));
        // Use this reference only within this pass, as the next emplace_back may move the entries.
        game::MoveButton& parts = s_.playerMenu->attackButtons.emplace_back();
        parts.button = &b;
        cardTexts(b, parts, "PowerIcon");
        parts.pierceMark =
            &ui_.sprite("Pierce Mark", &b, {118.0f, 60.0f}, {56.0f, 56.0f}, "PierceMark", p_.accent)
                 .gameObject();
        parts.pierceMark->setActive(false);
        // Listed after cardTexts has assigned slotParts, since that assignment would otherwise
        // drop it.
        parts.slotParts.push_back(parts.pierceMark);
    }
    s_.gui->attackMenuGUI = &panel;
}

void Builder::buildShieldMenu(GameObject* menu) {
    GameObject& panel = menuPanel("Shield Menu", menu, "Shield");
    game::MoveManager* moves = s_.moves;
    for (int i = 0; i < 3; ++i) {
        // Built like the attack cards, with the shield icon beside the power and no pierce mark;
        // the index again ties the card to its entry and to ChooseShield.
        GameObject& b =
            moveCard("Shield " + std::to_string(i + 1), &panel, -340.0f + 340.0f * static_cast<float>(i),
                     clicked(2, [moves, i] { moves->ChooseShield(i); }));
        game::MoveButton& parts = s_.playerMenu->shieldButtons.emplace_back();
        parts.button = &b;
        cardTexts(b, parts, "ShieldIcon");
    }
    s_.gui->shieldMenuGUI = &panel;
}

void Builder::buildSpellMenu(GameObject* menu) {
    GameObject& panel = menuPanel("Spell Menu", menu, "Spell");
    game::MoveManager* moves = s_.moves;
    for (int i = 0; i < 3; ++i) {
        // The spell cards set out their own texts instead of calling cardTexts, because they need
        // room for a description.
        GameObject& b =
            moveCard("Spell " + std::to_string(i + 1), &panel, -340.0f + 340.0f * static_cast<float>(i),
                     clicked(2, [moves, i] { moves->ChooseSpell(i); }));
        // A description may take three lines, so the power and the cost share the bottom row.
        game::MoveButton& parts = s_.playerMenu->spellButtons.emplace_back();
        parts.button = &b;
        parts.name = &outlined(ui_.text("Name", &b, {0.0f, 107.0f}, {300.0f, 44.0f}, "", 32.0f, p_.text));
        parts.name->bold = true;
        parts.description =
            &outlined(ui_.text("Description", &b, {0.0f, 20.0f}, {300.0f, 112.0f}, "", 32.0f, p_.text));
        parts.cost = &outlined(ui_.text("Cost", &b, {84.0f, -78.0f}, {130.0f, 80.0f}, "", 32.0f, p_.shield));
        // The attack and heal marks share one place on the card, so at most one of them should be
        // active at a time.
        parts.attackMark =
            &ui_.sprite("Attack Mark", &b, {-92.0f, -72.0f}, {52.0f, 52.0f}, "AttackSpellMark", kWhite)
                 .gameObject();
        parts.healMark =
            &ui_.sprite("Heal Mark", &b, {-92.0f, -72.0f}, {52.0f, 52.0f}, "HealSpellMark", kWhite)
                 .gameObject();
        parts.power =
            &outlined(ui_.text("Power", &b, {-22.0f, -72.0f}, {90.0f, 56.0f}, "", 44.0f, p_.text), 4.0f);
        parts.power->bold = true;
        // The marks and the power show only for the spells that have them.
        for (GameObject* shownByKind : {parts.attackMark, parts.healMark, &parts.power->gameObject()})
            shownByKind->setActive(false);
        // The marks and the power are left out because they follow the spell's kind; hiding this
        // list alone does not touch them.
        parts.slotParts = {&parts.name->gameObject(), &parts.description->gameObject(),
                           &parts.cost->gameObject()};
    }
    s_.gui->spellMenuGUI = &panel;
}

void Builder::buildItemMenu(GameObject* menu) {
    GameObject& panel = menuPanel("Item Menu", menu, "Item");
    game::MoveManager* moves = s_.moves;
    // Two rows of two, numbered left to right and then down: item 3, at index 2, is the lower
    // left. The rows are 130 tall and 150 apart, leaving 20 between them. The loop's count must
    // match this table.
    const Vec2 places[] = {{-258.0f, 28.0f}, {258.0f, 28.0f}, {-258.0f, -122.0f}, {258.0f, -122.0f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& b =
            ui_.button("Item " + std::to_string(i + 1), &panel, places[i], {500.0f, 130.0f}, "Button",
                       withAlpha(p_.button, 0.9f), clicked(2, [moves, i] { moves->ChooseItem(i); }))
                .gameObject();
        // Unlike the move cards, an item entry has no slotParts; it keeps its icon, name and count
        // one by one.
        game::ItemButton& parts = s_.playerMenu->itemButtons.emplace_back();
        parts.button = &b;
        parts.icon = &ui_.image("Icon", &b, {-185.0f, 0.0f}, {96.0f, 96.0f}, "", kWhite);
        parts.name = &outlined(
            ui_.text("Name", &b, {10.0f, 0.0f}, {260.0f, 50.0f}, "", 34.0f, p_.text, Text::Align::Left));
        parts.count = &outlined(
            ui_.text("Count", &b, {195.0f, 0.0f}, {90.0f, 56.0f}, "", 40.0f, p_.accent, Text::Align::Right));
        parts.count->bold = true;
    }
    s_.gui->itemMenuGUI = &panel;
}

// Move banners: child 1 the move's name, child 3 the user's name. Shown for each move, then hidden.
GameObject& Builder::moveBanner(const std::string& name, GameObject* canvas, Color colour,
                                game::MoveBannerTexts& texts) {
    GameObject& banner =
        ui_.sprite(name, canvas, {0.0f, 300.0f}, {1080.0f, 210.0f}, "Banner", colour).gameObject();
    // The glow takes index 0 and the divider index 2, which puts the two texts at the indices
    // named above.
    ui_.sprite("Glow", &banner, {}, {1080.0f, 260.0f}, "Glow", withAlpha(p_.accent, 0.3f));
    texts.moveName =
        &outlined(ui_.text("Move Name", &banner, {0.0f, 22.0f}, {960.0f, 96.0f}, "", 76.0f, p_.text), 5.0f);
    texts.moveName->bold = true;
    ui_.sprite("Divider", &banner, {0.0f, -38.0f}, {520.0f, 6.0f}, "Divider", p_.accent);
    texts.userName =
        &outlined(ui_.text("User Name", &banner, {0.0f, -70.0f}, {900.0f, 50.0f}, "", 36.0f, p_.text));
    auto& motion = banner.addComponent<game::Banner>();
    // The battle keeps a pointer to this banner and shows it again for later moves, so it must be
    // hidden and not removed when its 1.5 seconds are over.
    motion.whenDone = game::Banner::WhenDone::Hide;
    motion.showSeconds = 1.5f;
    banner.setActive(false);
    return banner;
}

GameObject& Builder::window(const std::string& name, GameObject* canvas, Vec2 size) {
    engine::Sprite& frame = ui_.sprite(name, canvas, {0.0f, 60.0f}, size, "Window", p_.window);
    // Nothing behind an open window can be pressed.
    frame.raycastTarget = true;
    GameObject& w = frame.gameObject();
    // Placed on the window's root, so that the title and buttons added by the callers, being
    // children, belong to what pops in.
    w.addComponent<game::PopIn>();
    // Windows are built inactive and filled while hidden; the manager gets a pointer to each and
    // decides when to show it.
    w.setActive(false);
    return w;
}

GameObject& Builder::windowTitle(GameObject& w, const std::string& title, Color colour, float y) {
    // The default height suits a window 1000 tall: its top edge is at 500, so the title's centre
    // sits 110 below it. The defeat window is 840 tall and passes 310, which keeps the same
    // distance.
    Text& t = outlined(ui_.text("Title", &w, {0.0f, y}, {840.0f, 120.0f}, title, 100.0f, colour), 6.0f);
    t.bold = true;
    return t.gameObject();
}

void Builder::buildVictoryWindow(GameObject* canvas) {
    GameObject& w = window("Victory Window", canvas, {920.0f, 1000.0f});
    ui_.sprite("Glow", &w, {0.0f, 380.0f}, {880.0f, 240.0f}, "Glow", withAlpha(p_.accent, 0.45f));
    windowTitle(w, "VICTORY!", p_.accent);
    ui_.text("Score Label", &w, {-200.0f, 220.0f}, {380.0f, 44.0f}, "CRIMSON", 32.0f, p_.textDim);
    Text& score =
        outlined(ui_.text("Score", &w, {-200.0f, 150.0f}, {380.0f, 96.0f}, "0", 80.0f, p_.crimson), 4.0f);
    score.bold = true;
    ui_.text("Turns Label", &w, {200.0f, 220.0f}, {380.0f, 44.0f}, "TURNS", 32.0f, p_.textDim);
    Text& turns =
        outlined(ui_.text("Turns", &w, {200.0f, 150.0f}, {380.0f, 96.0f}, "0", 80.0f, p_.text), 4.0f);
    turns.bold = true;

    // Experience toward the next level.
    engine::Slider& exp = ui_.bar("Exp Gauge", &w, {0.0f, -100.0f}, {760.0f, 48.0f}, p_.barBack, p_.exp);
    GameObject& gauge = exp.gameObject();
    ui_.text("Label", &gauge, {0.0f, 62.0f}, {760.0f, 44.0f}, "EXPERIENCE", 32.0f, p_.textDim);
    ui_.sprite("Gloss", &gauge, {0.0f, 12.0f}, {752.0f, 18.0f}, "BarGloss", withAlpha(kWhite, 0.18f));
    s_.gui->expText = &outlined(ui_.text("Value", &gauge, {}, {740.0f, 44.0f}, "", 32.0f, p_.text));

    game::PostBattleManager* post = s_.post;
    // Calls the same handler as the level-up window's button, so a change to HandleCompleteBattle
    // affects both ways out of a won battle.
    textButton("Victory Continue", &w, {0.0f, -370.0f}, {480.0f, 120.0f}, "CONTINUE", p_.button,
               [post] { post->HandleCompleteBattle(); });

    s_.gui->victoryWindowGUI = &w;
    s_.gui->victoryScoreCount = &score;
    s_.gui->victoryTurnCount = &turns;
    s_.gui->expGauge = &gauge;
}

void Builder::buildLevelUpWindow(GameObject* canvas) {
    // A reference to the manager's own structure: the assignments below are the wiring, and no
    // step at the end copies them over.
    game::LevelUpWindow& parts = s_.gui->levelUpWindow;
    GameObject& w = window("Level Up Window", canvas, {920.0f, 1000.0f});
    ui_.sprite("Glow", &w, {0.0f, 370.0f}, {880.0f, 260.0f}, "Glow", withAlpha(p_.accent, 0.45f));
    windowTitle(w, "LEVEL UP!", p_.accent);
    ui_.sprite("Divider", &w, {0.0f, 250.0f}, {760.0f, 6.0f}, "Divider", p_.accent);
    parts.level = &outlined(ui_.text("Level", &w, {0.0f, 305.0f}, {600.0f, 70.0f}, "", 56.0f, p_.text));
    parts.level->bold = true;
    ui_.text("Points Label", &w, {-90.0f, 170.0f}, {440.0f, 50.0f}, "STAT POINTS", 34.0f, p_.textDim,
             Text::Align::Right);
    GameObject& points =
        ui_.sprite("Points", &w, {200.0f, 170.0f}, {104.0f, 104.0f}, "Badge", p_.crimson).gameObject();
    parts.statPoints = &outlined(ui_.text("Value", &points, {}, {100.0f, 80.0f}, "", 52.0f, p_.text));
    parts.hpGain =
        &outlined(ui_.text("HP Gain", &w, {-200.0f, 70.0f}, {380.0f, 64.0f}, "", 46.0f, tuning_.highHpColor));
    parts.manaGain =
        &outlined(ui_.text("Mana Gain", &w, {200.0f, 70.0f}, {380.0f, 64.0f}, "", 46.0f, p_.mana));
    for (Text* t : {parts.statPoints, parts.hpGain, parts.manaGain})
        t->bold = true;
    // Shown once no stat point is left to spend.
    game::PostBattleManager* post = s_.post;
    parts.continueButton = &textButton("Level Up Continue", &w, {0.0f, -370.0f}, {480.0f, 120.0f}, "CONTINUE",
                                       p_.button, [post] { post->HandleCompleteBattle(); })
                                .gameObject();
    // Kept out of sight at first so that the player cannot leave the window with points still to
    // spend.
    parts.continueButton->setActive(false);
    // The four stat buttons share this parent, and their positions are relative to it.
    GameObject& stats = ui_.node("Stat Buttons", &w, {0.0f, -190.0f});
    const char* const statButtons[][3] = {{"Str Button", "STR +", "str"},
                                          {"Def Button", "DEF +", "def"},
                                          {"Mag Button", "MAG +", "mag"},
                                          {"Res Button", "RES +", "res"}};
    // Four across, inside the window's frame.
    float x = -315.0f;
    // The third column is the key given to BoostStat, so it must match the words that method
    // knows; the label can change freely. Buttons 190 wide at steps of 210 span -410 to 410,
    // inside the frame's 460 on each side.
    for (const auto& [name, label, stat] : statButtons) {
        const std::string which = stat;
        textButton(
            name, &stats, {x, 0.0f}, {190.0f, 130.0f}, label, p_.button,
            [post, which] { post->BoostStat(which); }, 36.0f);
        x += 210.0f;
    }
    parts.stats = &ui_.text("Stats", &w, {0.0f, -50.0f}, {880.0f, 56.0f}, "", 34.0f, p_.text);
    s_.gui->levelUpWindowGUI = &w;
}

void Builder::buildDefeatWindow(GameObject* canvas) {
    // Shorter than the victory window: a message and two choices, with no band left empty between.
    GameObject& w = window("Defeat Window", canvas, {920.0f, 840.0f});
    ui_.sprite("Glow", &w, {0.0f, 300.0f}, {880.0f, 240.0f}, "Glow", withAlpha(p_.crimson, 0.45f));
    windowTitle(w, "DEFEAT", p_.crimson, 310.0f);
    ui_.text("Message", &w, {0.0f, 140.0f}, {820.0f, 140.0f}, "Your strength fails you...\nTry again?", 40.0f,
             p_.textDim);
    game::PostBattleManager* post = s_.post;
    // Restart and quit both go straight to the post-battle manager, without the click sound that
    // the menu buttons play first.
    textButton("Restart Button", &w, {0.0f, -70.0f}, {560.0f, 130.0f}, "RESTART", p_.button,
               [post] { post->RestartBattle(); });
    textButton(
        "Defeat Quit", &w, {0.0f, -240.0f}, {560.0f, 120.0f}, "BACK TO MAP", p_.buttonDanger,
        [post] { post->QuitBattle(); }, 38.0f);
    s_.gui->defeatWindowGUI = &w;
}

void Builder::buildRetreatWindow(GameObject* canvas) {
    // Over the field, clear of the player's panel under it.
    GameObject& w = window("Retreat Window", canvas, {880.0f, 700.0f});
    // Replaces the height of 60 set by window(). At 150 the window reaches down to -200, and the
    // player's panel begins at -240; at 60 it would reach -290 and cover part of the panel.
    w.setLocalPosition({0.0f, 150.0f});
    outlined(ui_.text("Title", &w, {0.0f, 230.0f}, {800.0f, 110.0f}, "RETREAT?", 88.0f, p_.text), 5.0f).bold =
        true;
    ui_.text("Message", &w, {0.0f, 60.0f}, {780.0f, 160.0f},
             "Flee from this battle?\nExperience won here is lost.", 38.0f, p_.textDim);
    game::PostBattleManager* post = s_.post;
    // The same QuitBattle as on the defeat window, so fleeing and giving up after a loss leave the
    // battle in one way.
    textButton("Retreat Quit", &w, {-220.0f, -190.0f}, {300.0f, 120.0f}, "FLEE", p_.buttonDanger,
               [post] { post->QuitBattle(); });
    game::GUIInteractionManager* m = s_.menus;
    // Staying uses the same GoBack, with the same sound, as the back button of the move menus.
    textButton("Retreat Back", &w, {220.0f, -190.0f}, {300.0f, 120.0f}, "STAY", p_.button,
               clicked(3, [m] { m->GoBack(); }));
    s_.gui->retreatWindowGUI = &w;
}

void Builder::buildCanvas() {
    GameObject& canvas = engine_.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<game::FloatingTextLayout>();
    game::CombatGUIManager& gui = *s_.gui;

    // Drawn first: the crimson state's glow around the screen's edge.
    engine::Sprite& crimsonFX = ui_.sprite("Crimson FX", &canvas, {}, {1080.0f, 1920.0f}, "CrimsonVignette",
                                           withAlpha(p_.crimson, 0.6f));
    crimsonFX.gameObject().setActive(false);
    gui.crimsonFX = &crimsonFX.gameObject();

    // Stores the panel's object in enemyGUI and fills gui.enemyPanel with its parts, so the
    // manager can hide the whole or change a single text.
    gui.enemyGUI = &unitPanel("Enemy Panel", &canvas, {0.0f, 835.0f}, true, gui.enemyPanel);

    GameObject& turn = pill("Turn Counter", &canvas, {-410.0f, 700.0f}, {200.0f, 78.0f});
    gui.turnNumber =
        &outlined(ui_.text("Value", &turn, {45.0f, 0.0f}, {80.0f, 60.0f}, "0", 46.0f, p_.accent));
    gui.turnNumber->bold = true;
    ui_.text("Label", &turn, {-42.0f, 0.0f}, {110.0f, 40.0f}, "TURN", 32.0f, p_.textDim);
    // Despite its name this holds the pill with the number and its label, so hiding it hides the
    // whole counter; turnNumber is the part to write to.
    gui.turnText = &turn;

    GameObject& crimson = pill("Crimson Gauge", &canvas, {400.0f, 700.0f}, {240.0f, 96.0f});
    ui_.sprite("Icon", &crimson, {-80.0f, 0.0f}, {54.0f, 54.0f}, "CrimsonGem", p_.crimson);
    ui_.text("Label", &crimson, {25.0f, 20.0f}, {160.0f, 38.0f}, "CRIMSON", 32.0f, p_.textDim);
    gui.crimsonText =
        &outlined(ui_.text("Value", &crimson, {25.0f, -18.0f}, {160.0f, 44.0f}, "0", 40.0f, p_.text));
    gui.crimsonText->bold = true;
    gui.crimsonGUI = &crimson;

    // Set before the rhythm stage is built, because the pointer is copied into the list of things
    // to hide during a move.
    gui.playerGUI = &unitPanel("Player Panel", &canvas, {0.0f, -320.0f}, false, gui.playerPanel);

    // The bar spans x -390 to 490. The icon and the label are children with offsets from the bar's
    // centre at 50, so they land at -500 and -440, to its left.
    engine::Slider& mana =
        ui_.bar("Mana Gauge", &canvas, {50.0f, -432.0f}, {880.0f, 40.0f}, p_.barBack, p_.mana);
    GameObject& manaGauge = mana.gameObject();
    // The drop and its label side by side before the bar: the label over the drop hid both.
    ui_.sprite("Icon", &manaGauge, {-550.0f, 0.0f}, {50.0f, 58.0f}, "ManaIcon", p_.mana);
    outlined(ui_.text("Label", &manaGauge, {-490.0f, 0.0f}, {70.0f, 40.0f}, "MP", 32.0f, p_.text)).bold =
        true;
    ui_.sprite("Gloss", &manaGauge, {0.0f, 10.0f}, {872.0f, 14.0f}, "BarGloss", withAlpha(kWhite, 0.18f));
    gui.manaText = &outlined(ui_.text("Value", &manaGauge, {}, {400.0f, 40.0f}, "0", 32.0f, p_.text), 2.0f);
    gui.manaText->bold = true;
    gui.manaGauge = &manaGauge;

    // The menus build themselves when the battle start first shows them.
    GameObject& menu = ui_.node("Player Menu", &canvas, {0.0f, -700.0f});
    menu.setActive(false);
    // The component must exist before the calls below, as the attack, shield, spell and item menus
    // each add entries to it.
    s_.playerMenu = &menu.addComponent<game::PlayerMenuManager>();
    s_.playerMenu->elementIcons = tuning_.elementIcons;
    s_.battle->playerMenu = s_.playerMenu;
    // The choice panel and the four move menus all sit at the centre of this one node, one on top
    // of the other, so only one of them should be active at a time.
    buildChoicePanel(&menu);
    buildAttackMenu(&menu);
    buildShieldMenu(&menu);
    buildSpellMenu(&menu);
    buildItemMenu(&menu);

    // Lies over the mana gauge, where the player looks when a move costs too much, and is put away
    // by its timer after 1.2 seconds.
    GameObject& noMana = ui_.sprite("Insufficient Mana", &canvas, {0.0f, -455.0f}, {640.0f, 88.0f}, "Pill",
                                    withAlpha(p_.crimson, 0.95f))
                             .gameObject();
    outlined(ui_.text("Label", &noMana, {}, {600.0f, 60.0f}, "Not enough mana!", 38.0f, p_.text)).bold = true;
    hideAfter(noMana, 1.2f);
    s_.battle->insufficientManaIndicator = &noMana;

    game::CombatStateMachine& b = *s_.battle;
    // Both banners appear at the same spot and differ in colour and in the texts they fill, so the
    // two sides' moves should not be announced together.
    b.playerMoveIndicator =
        &moveBanner("Player Move Indicator", &canvas, withAlpha(p_.mana, 0.9f), b.playerMoveTexts);
    b.enemyMoveIndicator =
        &moveBanner("Enemy Move Indicator", &canvas, withAlpha(p_.crimson, 0.9f), b.enemyMoveTexts);

    // The rhythm stage: its objects, its pool's templates, and the hand-off on the battle object.
    const game::RhythmStage stage = game::buildRhythmStage(
        engine_, {&canvas,
                  s_.pool,
                  &s_.battle->gameObject(),
                  {{std::string(UnitTemplates::slashFX), std::string(UnitTemplates::slashFX), 2, true}},
                  s_.battle});
    // The stage's parts go to the battle and, through it, to the calculator, whose pointer was set
    // in buildBattleObject.
    s_.battle->rhythmStageObject = stage.rhythmStageObject;
    s_.battle->statCalculator->noteGenerator = stage.noteGenerator;
    s_.battle->rhythmGameControllers = stage.rhythmGameControllers;
    // Until the move has fully played out: the critical hides the stage's display while its strike and
    // effects still play over the panel's place.
    stage.rhythmGameControllers->addComponent<HideWhileActive>().hidden = {gui.playerGUI, gui.manaGauge};

    // The windows come last among the canvas's children, so they are drawn over the panels, the
    // menus and the rhythm stage.
    buildVictoryWindow(&canvas);
    buildLevelUpWindow(&canvas);
    buildDefeatWindow(&canvas);
    buildRetreatWindow(&canvas);
}

void Builder::buildFrontCanvas() {
    GameObject& front = engine_.createObject("FrontCanvas");
    // A canvas of its own with a high sorting order, so that a fade covers the whole battle
    // screen, open windows included.
    front.addComponent<engine::Canvas>().sortingOrder = 100;
    buildFadeLayer(engine_, front, *s_.fade);
}

} // namespace

void buildCombatTest(engine::Engine& engine) {
    // Held in a local that outlives the builder, which keeps only a reference to it.
    const CombatTestTuning tuning = CombatTestTuning::load(engine);
    // The hand-over between scenes: whoever starts a battle leaves its enemies here. A list that
    // is already filled is kept as it is. If the default encounter cannot be loaded, the list
    // stays empty and the scene is still built.
    game::BattleTurnHandler& blackboard = game::processState(engine).battleTurnHandler;
    // Entered without the world map: fight the default encounter, set up as a map node would.
    if (blackboard.activeEnemyList.empty())
        if (const auto encounter = game::Encounter::load(engine, tuning.defaultEncounter))
            encounter->applyTo(blackboard);
    Builder(engine, tuning).build();
}

} // namespace scenes
