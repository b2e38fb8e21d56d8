/*
 * Boots the engine without a display on the fixture content and gives battle tests short ways to
 * reach its objects. Construction registers scenes and unit templates, loading builds the scene,
 * and frames then pass through the runner. The process state exists from construction on, so a
 * test can fill the blackboard before loading; the battle accessors work once a scene is loaded,
 * because they look up "BattleStateManager" anew at each call. Units come from the registered
 * templates, which copy the loaded content into fresh components.
 */
#pragma once

#include "ScratchDir.h"
#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "battle/GUIInteractionManager.h"
#include "battle/MoveManager.h"
#include "combat/EnemyStateManager.h"
#include "combat/MoveTemplates.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "combat/UnitContent.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "scenes/SceneList.h"
#include "world/BattleInventory.h"
#include "world/ProcessState.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace battletest {

// The battle scene "CombatTest", headless, on the fixture content in tests/data/battle: a player
// "Tester" (100 of 200 HP, 95 of 100 MP, level 2 with 37 experience, crimson 7) carrying
//   attacks  Jab (5 mana, wind), -, Drill (100 mana, darkness, pierces)
//   shields  Ward (20 mana), -, -
//   spells   Bolt (30 mana, attack spell, power 12), Mend (40 mana, healing 25), Curse (200 mana, debuff)
//   items    Tonic x2, Elixir x1, -, Dust x0, and a reserve Tonic x5
// against one "Dummy" (80 HP, level 1, rage 10 of 50) that the encounter raises to level 4 and 100 HP.
class BattleScene {
    // Declared ahead of the runner, which is built from it: members are initialised in declaration
    // order and destroyed in reverse, so the runner's engine outlives it.
    engine::Engine engine_;

public:
    BattleScene() : engine_(std::make_unique<game::ProcessState>(), config()), run(engine_) {
        // Scenes and templates are known by name, so both registrations have to be done before a
        // test loads the scene.
        scenes::registerAll(engine_);
        registerFixtureTemplates();
    }

    // Runs no frame. On return the battle is still in its start state, which lets a test look at
    // the placed units before the first turn begins.
    void load() { engine_.loadSceneNow("CombatTest"); }

    // The first frame: every component starts and the turn start follows the battle start.
    void loadAndStart() {
        load();
        run.runFrames(1);
    }

    // Loads, then plays the first turn start until the player can choose.
    void loadToPlayerTurn() {
        loadAndStart();
        untilState(battle().m_playerTurnState.get());
    }

    engine::Engine& engine() { return engine_; }
    game::ProcessState& state() { return game::processState(engine_); }
    game::BattleTurnHandler& turn() { return state().battleTurnHandler; }
    double now() { return engine_.time().time(); }

    // Throws instead of returning null, so the accessors below can dereference the result and a
    // failing test names the object it lacked.
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = engine_.find(name);
        if (!o)
            throw std::runtime_error("no active object \"" + name + "\"");
        return *o;
    }
    game::CombatStateMachine& battle() {
        return *object("BattleStateManager").getComponent<game::CombatStateMachine>();
    }
    game::CombatGUIManager& gui() {
        return *object("BattleStateManager").getComponent<game::CombatGUIManager>();
    }
    game::MoveManager& moves() { return *object("BattleStateManager").getComponent<game::MoveManager>(); }
    game::GUIInteractionManager& menus() {
        return *object("BattleStateManager").getComponent<game::GUIInteractionManager>();
    }
    game::PlayerMenuManager& playerMenu() { return *battle().playerMenu; }
    // Goes through the placed unit to the record it points to, so a write here changes what the
    // battle itself uses. The enemy's figures, by contrast, are held by value inside its unit;
    // both need that unit to have been placed.
    game::PlayerStats& player() { return *battle().activePlayer->player; }
    game::EnemyStats& enemy() { return battle().activeEnemy->enemy; }
    game::CombatState* current() { return battle().m_currentState; }

    // The current state is read again at each check and compared by address. A fatal gtest
    // assertion returns from this helper alone, so after a timeout the calling test still
    // continues with its next line.
    void untilState(const game::CombatState* wanted, int maxFrames = 600) {
        ASSERT_TRUE(run.runUntil([&] { return current() == wanted; }, maxFrames)) << "state never reached";
    }

    void press(const std::string& button) {
        ASSERT_TRUE(run.pressButton(button)) << "\"" << button << "\" cannot be pressed";
        // One frame lets the battle react to the press before the caller looks at the result. A
        // refused press returns above and runs no frame.
        run.runFrames(1);
    }

    // A null parent, child or text component gives "<no text>", so a wrong index shows up as a
    // readable mismatch and not as a crash.
    static std::string textOf(engine::GameObject* parent, size_t child) {
        engine::GameObject* c = parent ? parent->child(child) : nullptr;
        auto* t = c ? c->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    static bool shown(engine::GameObject* parent, size_t child) {
        engine::GameObject* c = parent ? parent->child(child) : nullptr;
        // Reads the child's own flag, so a child under a hidden parent still counts as shown. The
        // panel list below asks for visibility through all parents instead.
        return c && c->activeSelf();
    }
    std::vector<std::string> soundsPlayed() {
        // The cast is unchecked and relies on the engine running with the headless audio backend.
        return static_cast<engine::HeadlessAudio&>(engine_.audio().backend()).oneShotsPlayed();
    }
    static engine::Color tintOf(engine::GameObject* o) { return o->getComponent<engine::Sprite>()->color; }

    // Which of the nine exclusive panels are shown, by their object names.
    std::vector<std::string> shownPanels() {
        // Names come out in the order of the list below, not in the order the panels were opened.
        // Comparing with a one-name vector therefore also proves that the other eight are hidden.
        game::CombatGUIManager& g = gui();
        std::vector<std::string> names;
        for (engine::GameObject* p :
             {g.playerChoiceGUI, g.attackMenuGUI, g.shieldMenuGUI, g.spellMenuGUI, g.itemMenuGUI,
              g.victoryWindowGUI, g.levelUpWindowGUI, g.defeatWindowGUI, g.retreatWindowGUI})
            if (p->activeInHierarchy())
                names.push_back(p->name());
        return names;
    }

    engine::HeadlessRunner run;

private:
    // Static because the constructor calls it while the engine member is still being initialised.
    static engine::EngineConfig config() {
        engine::EngineConfig c;
        c.contentRoot = DOWNBEAT_TEST_DATA_DIR "/battle";
        // Created on the first call and shared by the later scenes of the same process, so data
        // written by one scene is still there for the next.
        static const ScratchDir data("downbeat-battle");
        c.dataDir = data.path();
        return c;
    }

    // Figures as plain as can be, built from the fixture's unit content.
    void registerFixtureTemplates() {
        engine_.registerTemplate(
            "Test Player", [](engine::Engine& e, engine::GameObject* parent) -> engine::GameObject& {
                // Runs for each figure made from the template. Without content the figure is still
                // built complete, with its components' default values.
                const auto content = game::UnitContent::loadPlayer(e);
                engine::GameObject& figure = e.createObject("Tester", parent);
                figure.setTag("Player");
                figure.setLocalPosition({-1.5f, 0.5f});
                auto& unit = figure.addComponent<game::PlayerStateManager>();
                auto& inventory = figure.addComponent<game::BattleInventory>();
                // Copies into the objects the components already point to and leaves the pointers
                // alone. The battle start can later swap those pointers for a carried record or
                // carried lists.
                if (content) {
                    *unit.player = content->player;
                    *inventory.attackList = content->attackList;
                    *inventory.shieldList = content->shieldList;
                    *inventory.spellList = content->spellList;
                    *inventory.itemList = content->itemList;
                }
                engine::GameObject& shield = e.createObject("Shield", &figure);
                shield.setActive(false);
                unit.shield = &shield;
                figure.addComponent<engine::Animator>().setController(
                    engine::AnimatorController::load(e.resources(), e.log(), "Animations/Tester"));
                return figure;
            });
        engine_.registerTemplate("Test Dummy",
                                 [](engine::Engine& e, engine::GameObject* parent) -> engine::GameObject& {
                                     const auto content = game::UnitContent::loadEnemy(e, "Test Dummy");
                                     // Gets no position of its own, so it stands at the origin of
                                     // its parent.
                                     engine::GameObject& figure = e.createObject("Dummy", parent);
                                     figure.setTag("Enemy");
                                     auto& unit = figure.addComponent<game::EnemyStateManager>();
                                     if (content)
                                         unit.enemy = content->enemy;
                                     engine::GameObject& shield = e.createObject("Shield", &figure);
                                     shield.setActive(false);
                                     unit.shield = &shield;
                                     return figure;
                                 });
    }
};

} // namespace battletest
