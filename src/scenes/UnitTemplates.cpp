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

#include <string>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Where the player stands, in the world: the same place as the battle's "PlayerUnit".
constexpr Vec2 kPlayerSpot{-1.4f, 0.6f};
constexpr float kHitFlashSeconds = 0.3f;
constexpr float kFloatingTextSeconds = 1.2f;

Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}

void animate(engine::Engine& e, GameObject& root, const char* controller) {
    auto& animator = root.addComponent<engine::Animator>();
    animator.setController(engine::AnimatorController::load(e.resources(), e.log(), controller));
}

// A flash over the figure when it is hit; it hides itself again.
GameObject& hitFlash(UiBuilder& ui, GameObject& root, Vec2 centre, float size) {
    engine::Sprite& flash =
        ui.sprite("Hit FX", &root, centre, {size, size}, "star", {1.0f, 0.95f, 0.7f, 0.85f});
    flash.sortingOverride = 15;
    auto& timer = flash.gameObject().addComponent<game::TimedDestroy>();
    timer.destroyTime = kHitFlashSeconds;
    timer.toggleInactivate = true;
    flash.gameObject().setActive(false);
    return flash.gameObject();
}

GameObject& shieldVisual(UiBuilder& ui, GameObject& root, Vec2 centre, Vec2 size, Color colour) {
    engine::Sprite& ring = ui.sprite("Shield", &root, centre, size, "ring", colour);
    ring.sortingOverride = 12;
    ring.gameObject().setActive(false);
    return ring.gameObject();
}

GameObject& buildPlayer(engine::Engine& e, GameObject* parent) {
    const auto content = game::UnitContent::loadPlayer(e);
    const game::PlayerFigure look = content ? content->figure : game::PlayerFigure{};
    UiBuilder ui(e);
    GameObject& root = e.createObject(std::string(UnitTemplates::player), parent);
    root.setTag("Player");
    root.setWorldPosition(kPlayerSpot);

    auto& unit = root.addComponent<game::PlayerStateManager>();
    auto& inventory = root.addComponent<game::BattleInventory>();
    if (content) {
        *unit.player = content->player;
        *inventory.attackList = content->attackList;
        *inventory.shieldList = content->shieldList;
        *inventory.spellList = content->spellList;
        *inventory.itemList = content->itemList;
    }
    animate(e, root, "Animations/Player");
    unit.anim = root.getComponent<engine::Animator>();
    unit.damageDisplay = std::string(UnitTemplates::floatingText);

    GameObject& figure = ui.node("Figure", &root);
    ui.sprite("Shadow", &figure, {0.0f, 0.02f}, {0.9f, 0.18f}, "circle", {0.0f, 0.0f, 0.0f, 0.35f});
    ui.sprite("Weapon", &figure, {0.4f, 0.62f}, {0.1f, 0.95f}, "rounded", look.trim);
    ui.sprite("Body", &figure, {0.0f, 0.52f}, {0.62f, 0.8f}, "rounded", look.body);
    ui.sprite("Belt", &figure, {0.0f, 0.36f}, {0.64f, 0.1f}, "rounded", look.trim);
    unit.playerHead =
        &ui.sprite("Head", &figure, {0.0f, 1.12f}, {0.44f, 0.44f}, "circle", look.head).gameObject();
    GameObject& crimson =
        ui.sprite("Crimson Head", &figure, {0.0f, 1.12f}, {0.46f, 0.46f}, "circle", look.crimsonHead)
            .gameObject();
    crimson.setActive(false);
    unit.playerCrimsonHead = &crimson;

    unit.shield = &shieldVisual(ui, root, {0.15f, 0.62f}, {1.5f, 1.7f}, look.shield);
    unit.hitFX = &hitFlash(ui, root, {0.0f, 0.6f}, 1.0f);
    return root;
}

GameObject& buildEnemy(engine::Engine& e, GameObject* parent, const std::string& name) {
    const auto content = game::UnitContent::loadEnemy(e, name);
    const game::EnemyFigure look = content ? content->figure : game::EnemyFigure{};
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

    const float w = look.width;
    const float h = look.height;
    GameObject& figure = ui.node("Figure", &root);
    ui.sprite("Shadow", &figure, {0.0f, 0.02f}, {w * 1.1f, 0.2f}, "circle", {0.0f, 0.0f, 0.0f, 0.35f});
    ui.sprite("Body", &figure, {0.0f, h * 0.5f}, {w, h}, look.shape, look.body);
    ui.sprite("Trim", &figure, {0.0f, h * 0.3f}, {w * 0.8f, h * 0.12f}, "rounded", look.trim);
    // It faces left, toward the player.
    ui.sprite("Eye Near", &figure, {-w * 0.22f, h * 0.68f}, {w * 0.16f, w * 0.16f}, "circle", look.eyes);
    ui.sprite("Eye Far", &figure, {w * 0.08f, h * 0.68f}, {w * 0.14f, w * 0.14f}, "circle", look.eyes);

    unit.shield = &shieldVisual(ui, root, {0.0f, h * 0.5f}, {w + 0.6f, h + 0.5f}, look.shield);
    unit.hitFX = &hitFlash(ui, root, {0.0f, h * 0.5f}, std::max(w, h));
    return root;
}

GameObject& buildFloatingText(engine::Engine& e, GameObject* parent) {
    UiBuilder ui(e);
    GameObject& root = ui.node(std::string(UnitTemplates::floatingText), parent);
    root.addComponent<game::FloatingText>();
    auto& timer = root.addComponent<game::TimedDestroy>();
    timer.destroyTime = kFloatingTextSeconds;
    engine::Text& label = ui.text("Text", &root, {}, {640.0f, 320.0f}, "", 72.0f, game::FloatingText::white);
    label.bold = true;
    label.outlineColor = withAlpha({0.05f, 0.05f, 0.1f, 1.0f}, 0.9f);
    label.outlineDistance = {4.0f, 4.0f};
    // Over the battle screen's panels.
    label.sortingOverride = 40;
    return root;
}

} // namespace

namespace UnitTemplates {

void registerAll(engine::Engine& engine) {
    engine.registerTemplate(std::string(player), buildPlayer);
    engine.registerTemplate(std::string(floatingText), buildFloatingText);
    // A content tree without enemies (a test's, say) simply has none to register.
    if (!engine.resources().exists(std::string(game::UnitContent::enemyIndex) + ".json"))
        return;
    for (const std::string& name : game::UnitContent::enemyNames(engine))
        engine.registerTemplate(name, [name](engine::Engine& e, GameObject* parent) -> GameObject& {
            return buildEnemy(e, parent, name);
        });
}

} // namespace UnitTemplates

} // namespace scenes
