#pragma once

#include "FixtureTree.h"
#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "battle/GUIInteractionManager.h"
#include "battle/MoveManager.h"
#include "battle/PostBattleManager.h"
#include "battle/RhythmTransitionManager.h"
#include "combat/Encounter.h"
#include "combat/EnemyStateManager.h"
#include "combat/FloatingText.h"
#include "combat/MoveTemplates.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "combat/UnitContent.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/NoteHandler.h"
#include "rhythm/RhythmTestSupport.h"
#include "scenes/SceneList.h"
#include "world/BattleInventory.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace battletest {

// Who fights in the battle scene "CombatTest": the first two on the fixture content in tests/data/battle.
enum class Cast {
    // Stand-in figures with nothing but their records, on the tree's default encounter:
    //   player "Tester" (Units/Tester: 100 of 200 HP, 95 of 100 MP, level 2 with 37 experience,
    //   crimson 7) carrying
    //     attacks  Jab (5 mana, wind), -, Drill (100 mana, darkness, pierces)
    //     shields  Ward (20 mana), -, -
    //     spells   Bolt (30 mana, attack spell, power 12), Salve (40 mana, healing 25),
    //              Curse (200 mana, debuff)
    //     items    Tonic x2, Elixir x1, -, Dust x0, and a reserve Tonic x5
    //   against one "Dummy" (80 HP, level 1, rage 10 of 50, no moves) that the encounter raises to
    //   level 4 and 100 HP; the battle song is song 2, "Fixture Battle", a beat every second.
    Plain,
    // The game's own figures and animations, on the encounter "Brute then Sage":
    //   player "Tester" (Units/Player): 200 HP, 100 MP, level 1, strength 10 (max 12), defence 5
    //     (max 6), magic 0, shield 30; attacks Strike (power 20), Lance (power 20, pierces), Smash
    //     (power 30); shield Barrier (20); spells Spark (attack spell, 12), Mend (heal 20), Toxin
    //     (poison 3 turns), Empower (strength +0.2), Sap (strength -0.2), Frenzy (berserk 2 turns);
    //     items Draught x3 (30 % HP), Vigour x1 (strength +0.2), Ether x1 (50 % MP), an empty slot,
    //     and a reserve Draught x5;
    //   enemies "Brute" (offensive, fire, 60 HP, strength 10, rage 10, boost 2; Claw 15, Smash 30
    //     resting 2 and announced), "Warden" (defensive, ice, 80 HP, resistance 6; Claw, Barrier) and
    //     "Sage" (balanced, water, 70 HP, magic 10; Claw, Mend). All have defence 0 and 30 shield points.
    //   The encounter is Brute (level 2), then Sage (level 3, +10 HP). Every move costs nothing and
    //   every element here is neutral to every other one used. The battle song is song 1, a beat every
    //   half second.
    Game,
    // The game's own content as it ships: its default encounter, figures, songs and tuning.
    Shipped,
};

// The battle scene, headless, with what its tests look at and do. The fixture tree is laid out anew
// for each scene, beside the game's own animations and sound effects.
class BattleScene {
    FixtureTree tree_{"battle", {"Animations", "SoundFX"}};
    Cast cast_;
    engine::Engine engine_;

public:
    explicit BattleScene(Cast cast = Cast::Plain)
        : cast_(cast), engine_(std::make_unique<game::ProcessState>(), config(cast, tree_)), run(engine_) {
        scenes::registerAll(engine_);
        if (cast_ == Cast::Plain)
            registerStandIns();
    }

    // Loads the battle; a battle song without a file (the fixture's have none) is ten minutes of silence.
    void load() {
        // Entered without the world map, the scene fights the tree's default encounter.
        if (cast_ == Cast::Game && turn().activeEnemyList.empty())
            game::Encounter::load(engine_, "Encounters/Brute then Sage")->applyTo(turn());
        engine_.loadSceneNow("CombatTest");
        engine::AudioSource& song = *music().songList.at(static_cast<size_t>(turn().battleSongId)).soundTrack;
        if (!song.clip)
            song.clip = game::test::silentClip(600.0);
    }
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
    game::CombatManagerValues& combat() { return state().combatManager; }
    double now() { return engine_.time().time(); }

    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = engine_.find(name);
        if (!o)
            throw std::runtime_error("no active object \"" + name + "\"");
        return *o;
    }
    game::CombatStateMachine& battle() {
        return *object("BattleStateManager").getComponent<game::CombatStateMachine>();
    }
    game::CombatGUIManager& gui() { return *battle().gui; }
    game::MoveManager& moves() { return *battle().getComponent<game::MoveManager>(); }
    game::GUIInteractionManager& menus() { return *battle().getComponent<game::GUIInteractionManager>(); }
    game::PostBattleManager& post() { return *battle().getComponent<game::PostBattleManager>(); }
    game::PlayerMenuManager& playerMenu() { return *battle().playerMenu; }
    game::MusicManagerScript& music() {
        return *object(game::MusicManagerScript::kObjectName).getComponent<game::MusicManagerScript>();
    }
    game::PlayerStateManager& playerUnit() { return *battle().activePlayer; }
    game::PlayerStats& player() { return *playerUnit().player; }
    game::EnemyStateManager& enemyUnit() { return *battle().activeEnemy; }
    game::EnemyStats& enemy() { return enemyUnit().enemy; }
    engine::Animator& playerAnim() { return *playerUnit().getComponent<engine::Animator>(); }
    engine::Animator& enemyAnim() { return *enemyUnit().getComponent<engine::Animator>(); }

    game::CombatState* current() { return battle().m_currentState; }
    bool inState(const std::unique_ptr<game::CombatState>& state) { return current() == state.get(); }
    void untilState(const game::CombatState* wanted, int maxFrames = 1200) {
        ASSERT_TRUE(run.runUntil([&] { return current() == wanted; }, maxFrames)) << "state never reached";
    }

    void press(const std::string& button) {
        ASSERT_TRUE(run.pressButton(button)) << "\"" << button << "\" cannot be pressed";
        run.runFrames(1);
    }

    // The rhythm stage's spawner, hidden between stages.
    game::NoteGenerator& spawner() {
        return *battle().getComponent<game::RhythmTransitionManager>()->noteGenerator;
    }
    // The player's rhythm stage, played as a player would: each note as it is shown gets the tap that
    // plan gives it (an age in seconds), or none (a miss). Runs until the battle leaves the rhythm state.
    using TapPlan = std::function<std::optional<double>(int note)>;
    void playStage(const TapPlan& plan) {
        std::vector<std::pair<game::NoteHandler*, double>> seen;
        int index = 0;
        while (inState(battle().m_rhythmState)) {
            game::NoteHandler* fresh = nullptr;
            for (engine::GameObject* o : engine_.findAllWithTag(game::NoteGenerator::kNoteTag)) {
                auto* note = o->getComponent<game::NoteHandler>();
                if (std::find(seen.begin(), seen.end(), std::make_pair(note, note->shownAt())) == seen.end())
                    fresh = note;
            }
            if (!fresh) {
                run.runFrames(1);
                continue;
            }
            seen.emplace_back(fresh, fresh->shownAt());
            if (const auto age = plan(index++))
                tapAtAge(*fresh, *age);
        }
    }
    // Every note tapped at its perfect moment.
    TapPlan perfect() {
        const double middle = spawner().missTime / 2.0;
        return [middle](int) { return std::optional<double>(middle); };
    }
    void tapAtAge(game::NoteHandler& note, double age) { game::test::tapAtAge(run, engine_, note, age); }
    // Puts a spell of the fixture into the first spell slot and chooses it.
    void carrySpell(const std::string& name) {
        playerMenu().playerSpellList.at(0) = game::moveTemplates(engine_).find("Spell Skills/", name);
        combat().selectedSpellId = 0;
    }

    std::vector<std::string> soundsPlayed() {
        return static_cast<engine::HeadlessAudio&>(engine_.audio().backend()).oneShotsPlayed();
    }
    bool played(const std::string& sound) {
        const std::vector<std::string> sounds = soundsPlayed();
        return std::find(sounds.begin(), sounds.end(), "SoundFX/" + sound) != sounds.end();
    }

    // The floating texts on screen, oldest first.
    std::vector<game::FloatingText*> texts() {
        std::vector<game::FloatingText*> found;
        for (const auto& o : engine_.objects())
            if (!o->destroyed() && o->activeInHierarchy())
                if (auto* t = o->getComponent<game::FloatingText>())
                    found.push_back(t);
        return found;
    }
    std::vector<std::string> textLines() {
        std::vector<std::string> lines;
        for (game::FloatingText* t : texts())
            lines.push_back(t->text());
        return lines;
    }
    game::FloatingText* text(const std::string& content) {
        for (game::FloatingText* t : texts())
            if (t->text() == content)
                return t;
        return nullptr;
    }
    bool showsText(const std::string& content) { return text(content) != nullptr; }
    void clearTexts() {
        for (game::FloatingText* t : texts())
            t->gameObject().setActive(false);
    }

    // Which of the battle screen's nine exclusive panels are shown, by their object names.
    std::vector<std::string> shownPanels() {
        game::CombatGUIManager& g = gui();
        std::vector<std::string> names;
        for (engine::GameObject* p :
             {g.playerChoiceGUI, g.attackMenuGUI, g.shieldMenuGUI, g.spellMenuGUI, g.itemMenuGUI,
              g.victoryWindowGUI, g.levelUpWindowGUI, g.defeatWindowGUI, g.retreatWindowGUI})
            if (p->activeInHierarchy())
                names.push_back(p->name());
        return names;
    }

    // The text shown by a child of a panel, on the child itself or below it.
    static std::string textOf(engine::GameObject* parent, size_t child) {
        engine::GameObject* c = parent ? parent->child(child) : nullptr;
        auto* t = c ? c->getComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : "<no text>";
    }
    static std::string imageOf(engine::GameObject* parent, size_t child) {
        engine::GameObject* c = parent ? parent->child(child) : nullptr;
        auto* sprite = c ? c->getComponent<engine::Sprite>() : nullptr;
        return sprite ? sprite->image : "<no sprite>";
    }
    static bool shown(engine::GameObject* parent, size_t child) {
        engine::GameObject* c = parent ? parent->child(child) : nullptr;
        return c && c->activeSelf();
    }
    static engine::Color tintOf(engine::GameObject* o) { return o->getComponent<engine::Sprite>()->color; }
    // The same, read through the scene's child order from a menu button's own object.
    static std::string textOf(const game::MoveButton& b, size_t child) { return textOf(b.button, child); }
    static std::string textOf(const game::ItemButton& b, size_t child) { return textOf(b.button, child); }
    static bool shown(const game::MoveButton& b, size_t child) { return shown(b.button, child); }
    static engine::Color tintOf(const game::MoveButton& b) { return tintOf(b.button); }

    engine::HeadlessRunner run;

private:
    static engine::EngineConfig config(Cast cast, const FixtureTree& tree) {
        engine::EngineConfig c;
        c.contentRoot = cast == Cast::Shipped ? std::filesystem::path(DOWNBEAT_CONTENT_DIR) : tree.content();
        c.dataDir = tree.data();
        return c;
    }

    // The plain cast's figures: a record, a loadout, a shield and, for the player, an animator.
    void registerStandIns() {
        engine_.registerTemplate(
            "Player", [](engine::Engine& e, engine::GameObject* parent) -> engine::GameObject& {
                const auto content = game::UnitContent::loadPlayer(e, "Units/Tester");
                engine::GameObject& figure = e.createObject("Tester", parent);
                figure.setTag("Player");
                figure.setLocalPosition({-1.5f, 0.5f});
                auto& unit = figure.addComponent<game::PlayerStateManager>();
                auto& inventory = figure.addComponent<game::BattleInventory>();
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
