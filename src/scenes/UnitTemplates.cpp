/*
 * Registers a builder function for each battle template and makes the objects when the engine
 * calls one. The player and enemy builders read their content, create a root with its unit
 * components, fill those in, and then share buildFigure and buildShieldAndFlash for the visible
 * parts. The shield and the flash start hidden, and the unit keeps pointers to them. The floating
 * text and the slash need no content and carry a timer that ends their showing.
 */
#include "scenes/UnitTemplates.h"

#include "combat/EnemyMoveHandler.h"
#include "combat/EnemyStateManager.h"
#include "combat/FloatingText.h"
#include "combat/PlayerStateManager.h"
#include "combat/UnitContent.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/TimedDestroy.h"
#include "scenes/UiBuilder.h"
#include "world/BattleInventory.h"

#include <algorithm>
#include <string>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Where the player stands, in the world: the same place as the battle's "PlayerUnit"; a slash lands
// over the enemy standing at "EnemyUnit".
constexpr Vec2 kPlayerSpot{-1.4f, 0.6f};
constexpr Vec2 kSlashSpot{1.4f, 1.7f};
constexpr float kSlashSeconds = 0.35f;
constexpr float kHitFlashSeconds = 0.3f;
constexpr float kFloatingTextSeconds = 1.2f;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// The controller is loaded on each call and set on a new Animator on the root, so call this once
// per figure.
void animate(engine::Engine& e, GameObject& root, const char* controller) {
    auto& animator = root.addComponent<engine::Animator>();
    animator.setController(engine::AnimatorController::load(e.resources(), e.log(), controller));
}

// A flash over the figure when it is hit; it hides itself again.
GameObject& hitFlash(UiBuilder& ui, GameObject& root, Vec2 centre, float size) {
    engine::Sprite& flash =
        ui.sprite("Hit FX", &root, centre, {size, size}, "FxHit", {1.0f, 0.95f, 0.7f, 0.85f});
    // The overrides in this file rise in steps: shield 12, hit flash 15, slash 20, floating text
    // 40.
    flash.sortingOverride = 15;
    auto& timer = flash.gameObject().addComponent<game::TimedDestroy>();
    timer.destroyTime = kHitFlashSeconds;
    // The flash is switched off and not destroyed when its time is up, so the unit's hitFX pointer
    // can be used for the next hit.
    timer.toggleInactivate = true;
    flash.gameObject().setActive(false);
    return flash.gameObject();
}

GameObject& shieldVisual(UiBuilder& ui, GameObject& root, Vec2 centre, Vec2 size, Color colour) {
    engine::Sprite& ring = ui.sprite("Shield", &root, centre, size, "ShieldBubble", colour);
    ring.sortingOverride = 12;
    ring.gameObject().setActive(false);
    return ring.gameObject();
}

// The figure's parts under "Figure", back to front; returns the part objects by name.
GameObject& buildFigure(UiBuilder& ui, GameObject& root, const game::FigureLook& look) {
    // The scale goes on the root and not on "Figure", so the shield and the flash, added later as
    // children of the root, grow with the body.
    root.setLocalScale({look.scale, look.scale});
    GameObject& figure = ui.node("Figure", &root);
    // The order of the list becomes the order of the children, and each child takes its part's
    // name, which buildPlayer relies on to find the heads.
    for (const game::FigurePart& part : look.parts)
        ui.sprite(part.part, &figure, {part.x, part.y}, {part.width, part.height}, look.spriteOf(part),
                  kWhite);
    return figure;
}

// The shield ring around the figure and the flash over it when it is hit.
template <class Unit>
void buildShieldAndFlash(UiBuilder& ui, GameObject& root, const game::FigureLook& look, Unit& unit) {
    // The floor of 0.5 still gives the ring and the flash a size when the look has no parts. With
    // a height of 2 and a half width of 0.4, w is 0.8: the ring is 1.3 by 2.4 centred at height 1,
    // and the flash is a 0.8 square centred at 1.1.
    const float h = std::max(look.height(), 0.5f);
    const float w = std::max(look.halfWidth() * 2.0f, 0.5f);
    unit.shield = &shieldVisual(ui, root, {0.0f, h * 0.5f}, {w + 0.5f, h + 0.4f}, look.shield);
    unit.hitFX = &hitFlash(ui, root, {0.0f, h * 0.55f}, std::min(w, h));
}

GameObject& buildPlayer(engine::Engine& e, GameObject* parent) {
    const auto content = game::UnitContent::loadPlayer(e);
    // Without content an empty look stands in, so the build still runs to its end and returns a
    // root with all its components.
    const game::FigureLook look = content ? content->figure : game::FigureLook{};
    UiBuilder ui(e);
    GameObject& root = e.createObject(std::string(UnitTemplates::player), parent);
    root.setTag("Player");
    // Set in world space, so the parent's own position does not shift the player.
    root.setWorldPosition(kPlayerSpot);

    auto& unit = root.addComponent<game::PlayerStateManager>();
    auto& inventory = root.addComponent<game::BattleInventory>();
    // The values are written through the pointers the components already hold, and the pointers
    // themselves stay the same. Whoever shares the record or a list therefore sees this content;
    // assigning new pointers would cut that link.
    if (content) {
        *unit.player = content->player;
        *inventory.attackList = content->attackList;
        *inventory.shieldList = content->shieldList;
        *inventory.spellList = content->spellList;
        *inventory.itemList = content->itemList;
    }
    animate(e, root, "Animations/Player");
    // Works only after animate, which adds the Animator being looked up here.
    unit.anim = root.getComponent<engine::Animator>();
    unit.damageDisplay = std::string(UnitTemplates::floatingText);
    if (content)
        unit.portrait = look.portrait();

    GameObject& figure = buildFigure(ui, root, look);
    // Both heads are looked up by part name among the children just built, so renaming a part in
    // the content breaks the link. The crimson head starts hidden, and the check lets a figure do
    // without one.
    unit.playerHead = figure.findChild("Head");
    unit.playerCrimsonHead = figure.findChild("CrimsonHead");
    if (unit.playerCrimsonHead)
        unit.playerCrimsonHead->setActive(false);
    buildShieldAndFlash(ui, root, look, unit);
    return root;
}

GameObject& buildEnemy(engine::Engine& e, GameObject* parent, const std::string& name) {
    // The one name picks the content, names the object and, in registerAll, is the template's key.
    const auto content = game::UnitContent::loadEnemy(e, name);
    const game::FigureLook look = content ? content->figure : game::FigureLook{};
    UiBuilder ui(e);
    GameObject& root = e.createObject(name, parent);
    root.setTag("Enemy");

    auto& unit = root.addComponent<game::EnemyStateManager>();
    auto& chooser = root.addComponent<game::EnemyMoveHandler>();
    if (content) {
        unit.enemy = content->enemy;
        chooser.enemyAttackList = content->enemyAttackList;
        chooser.enemyShieldList = content->enemyShieldList;
        chooser.enemySpellList = content->enemySpellList;
    }
    animate(e, root, "Animations/Enemy");
    unit.damageDisplay = std::string(UnitTemplates::floatingText);
    if (content)
        unit.portrait = look.portrait();
    // The returned figure is not needed here: no enemy part is looked up by name.
    buildFigure(ui, root, look);
    buildShieldAndFlash(ui, root, look, unit);
    return root;
}

GameObject& buildFloatingText(engine::Engine& e, GameObject* parent) {
    UiBuilder ui(e);
    GameObject& root = ui.node(std::string(UnitTemplates::floatingText), parent);
    auto& floating = root.addComponent<game::FloatingText>();
    auto& timer = root.addComponent<game::TimedDestroy>();
    // The timer sits on the root, so its 1.2 seconds cover the label below it as well.
    timer.destroyTime = kFloatingTextSeconds;
    engine::Text& label = ui.text("Text", &root, {}, {480.0f, 58.0f}, "", 48.0f, game::FloatingText::white);
    // The label starts empty; this pointer is how the FloatingText component reaches it to set the
    // words.
    floating.textLabel = &label;
    label.bold = true;
    label.outlineColor = withAlpha({0.05f, 0.05f, 0.1f, 1.0f}, 0.9f);
    label.outlineDistance = {4.0f, 4.0f};
    // Over the battle screen's panels.
    label.sortingOverride = 40;
    return root;
}

GameObject& buildSlash(engine::Engine& e, GameObject* parent) {
    UiBuilder ui(e);
    // The sprite's own object serves as the root here, so the tag and the timer go straight onto
    // it. Its position is local to the parent, unlike the player's.
    engine::Sprite& slash =
        ui.sprite(std::string(UnitTemplates::slashFX), parent, kSlashSpot, {1.8f, 1.8f}, "FxSlash", kWhite);
    slash.sortingOverride = 20;
    GameObject& root = slash.gameObject();
    root.setTag(std::string(UnitTemplates::slashFX));
    auto& timer = root.addComponent<game::TimedDestroy>();
    timer.destroyTime = kSlashSeconds;
    timer.toggleInactivate = true;
    return root;
}

} // namespace

namespace UnitTemplates {

void registerAll(engine::Engine& engine) {
    engine.registerTemplate(std::string(player), buildPlayer);
    engine.registerTemplate(std::string(floatingText), buildFloatingText);
    engine.registerTemplate(std::string(slashFX), buildSlash);
    // A content tree without enemies (a test's, say) simply has none to register.
    if (!engine.resources().exists(std::string(game::UnitContent::enemyIndex) + ".json"))
        return;
    // The lambda copies the name because it is called long after the loop, when the reference to
    // the list's string is gone.
    for (const std::string& name : game::UnitContent::enemyNames(engine))
        engine.registerTemplate(name, [name](engine::Engine& e, GameObject* parent) -> GameObject& {
            return buildEnemy(e, parent, name);
        });
}

} // namespace UnitTemplates

} // namespace scenes
