#include "combat/BattleEffects.h"

#include "engine/GameObject.h"

#include <functional>

namespace game::BattleEffects {

namespace {

// Each effect of that name, shown after place has moved it.
void each(const BattleEffectSet* set, std::string_view name,
          const std::function<void(engine::GameObject&)>& place) {
    if (!set || name.empty())
        return;
    for (engine::GameObject* effect : set->objects) {
        if (effect->name() != name)
            continue;
        place(*effect);
        // Shown anew, so its own timed deactivation starts over.
        effect->setActive(false);
        effect->setActive(true);
    }
}

} // namespace

void show(const BattleEffectSet* set, std::string_view name) {
    each(set, name, [](engine::GameObject&) {});
}

void showAt(const BattleEffectSet* set, std::string_view name, const engine::GameObject& figure) {
    const float x = figure.worldPosition().x;
    each(set, name, [x](engine::GameObject& effect) {
        effect.setWorldPosition({x, effect.worldPosition().y});
    });
}

void showAt(const BattleEffectSet* set, std::string_view name, engine::Vec2 worldPosition) {
    each(set, name, [worldPosition](engine::GameObject& effect) { effect.setWorldPosition(worldPosition); });
}

} // namespace game::BattleEffects
