#include "battle/BattleScene.h"
#include "combat/UnitContent.h"
#include "engine/Widgets.h"
#include "engine/art/ArtLibrary.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

// Where an object sits in its tree, for a message that says which widget names a sprite.
std::string pathOf(const engine::GameObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

// A sprite name that no art file describes is drawn as a plain rounded box: on screen it looks broken.
TEST(SceneArt, EverySpriteOfTheBattleSceneAndItsFiguresIsDescribed) {
    battletest::BattleScene shipped(battletest::Cast::Shipped);
    shipped.load();
    engine::Engine& e = shipped.engine();
    engine::HeadlessRunner& run = shipped.run;
    // Long enough for the battle start, the first turn banner and the pools to fill.
    run.runSeconds(4.0f);
    // Every enemy the content lists, not only the ones the default encounter brings.
    for (const std::string& enemy : game::UnitContent::enemyNames(e))
        if (e.hasTemplate(enemy))
            e.instantiate(enemy);

    const engine::ArtLibrary art(e.resources(), e.log());
    std::map<std::string, std::string> missing; // sprite -> first widget naming it
    for (const auto& object : e.objects())
        for (const auto* sprite : object->getComponents<engine::Sprite>())
            if (!sprite->image.empty() && !art.find(sprite->image))
                missing.emplace(sprite->image, pathOf(*object));
    for (const auto& [sprite, widget] : missing)
        ADD_FAILURE() << "\"" << widget << "\" shows the sprite \"" << sprite
                      << "\", which no file of Art describes";
}

} // namespace
