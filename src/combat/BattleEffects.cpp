#include "combat/BattleEffects.h"

#include "engine/Engine.h"

#include <functional>

namespace game::BattleEffects {

namespace {

// Each effect of that name, shown after place has moved it. A name without effects shows nothing.
void each(engine::Engine& engine, std::string_view name,
          const std::function<void(engine::GameObject&)>& place) {
    engine::GameObject* managers = engine.find("Game Managers");
    engine::GameObject* holder = managers ? managers->child(3) : nullptr;
    if (!holder || name.empty())
        return;
    for (engine::GameObject* effect : holder->children()) {
        if (effect->name() != name)
            continue;
        place(*effect);
        // Shown anew, so its own timed deactivation starts over.
        effect->setActive(false);
        effect->setActive(true);
    }
}

} // namespace

void show(engine::Engine& engine, std::string_view name) {
    each(engine, name, [](engine::GameObject&) {});
}

void showAt(engine::Engine& engine, std::string_view name, const engine::GameObject& figure) {
    const float x = figure.worldPosition().x;
    each(engine, name, [x](engine::GameObject& effect) {
        effect.setWorldPosition({x, effect.worldPosition().y});
    });
}

void showAt(engine::Engine& engine, std::string_view name, engine::Vec2 worldPosition) {
    each(engine, name,
         [worldPosition](engine::GameObject& effect) { effect.setWorldPosition(worldPosition); });
}

} // namespace game::BattleEffects
