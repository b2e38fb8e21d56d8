#pragma once

#include "ScratchDir.h"
#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "battle/MoveManager.h"
#include "battle/PostBattleManager.h"
#include "combat/EnemyMoveHandler.h"
#include "combat/EnemyStateManager.h"
#include "combat/FloatingText.h"
#include "combat/MoveTemplates.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/NoteHandler.h"
#include "rhythm/RhythmTestSupport.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace unitstest {

// The battle scene "CombatTest", headless, on the fixture content in tests/data/units with the game's own
// figure animations:
//   player  "Tester": 200 HP, 100 MP, level 1, strength 10 (max 12), defence 5 (max 6), magic 0, shield 30;
//           attacks Strike (power 20), Lance (power 20, pierces), Smash (power 30); shield Barrier (20);
//           spells Bolt (attack spell, 12), Mend (heal 20), Toxin (poison 3 turns), Empower (strength
//           +0.2), Sap (strength -0.2), Frenzy (berserk 2 turns); items Draught x3 (30 % HP), Tonic x1
//           (strength +0.2), Ether x1 (50 % MP), an empty slot, and a reserve Draught x5;
//   enemies "Brute" (offensive, fire, 60 HP, strength 10, rage 10, boost 2; Claw 15, Smash 30 resting 2
//           and announced), "Warden" (defensive, ice, 80 HP, resistance 6; Claw, Barrier) and "Sage"
//           (balanced, water, 70 HP, magic 10; Claw, Mend). All have defence 0 and 30 shield points.
//   The default encounter is Brute (level 2), then Sage (level 3, +10 HP).
// Every move costs nothing and every element here is neutral to every other one used. The battle song
// (song 1) beats every half second; the stage's tuning is the game's own.
class UnitsScene {
    std::vector<game::test::RecordingAudio::Shot> sounds_;
    engine::Engine engine_;

public:
    UnitsScene() : engine_(std::make_unique<game::ProcessState>(), config()), run(engine_) {
        engine_.audio().setBackend(std::make_unique<game::test::RecordingAudio>(sounds_));
        scenes::registerAll(engine_);
    }
    ~UnitsScene() { std::filesystem::remove_all(engine_.resources().contentRoot()); }

    // Loads the battle (its song a silent one of ten minutes) and plays it until the player can choose.
    void loadToPlayerTurn() {
        load();
        run.runFrames(1);
        untilState(battle().m_playerTurnState.get());
    }
    void load() {
        engine_.loadSceneNow("CombatTest");
        music().songList.at(1).soundTrack->clip = game::test::silentClip(600.0);
    }
    game::MusicManagerScript& music() {
        return *engine_.find("MusicManager")->getComponent<game::MusicManagerScript>();
    }
    bool played(const std::string& sound) const {
        return std::any_of(sounds_.begin(), sounds_.end(),
                           [&](const auto& s) { return s.path == "SoundFX/" + sound; });
    }
    void forgetSounds() { sounds_.clear(); }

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
    void tapAtAge(game::NoteHandler& note, double age) {
        const double when = note.shownAt() + age;
        while (engine_.time().time() + run.stepSeconds() < when)
            run.runFrames(1);
        const double offset = engine_.time().time() + run.stepSeconds() - when;
        run.tapWorld(note.gameObject().worldPosition(), engine::HeadlessRunner::Pointer::Touch, offset);
        run.runFrames(1);
    }
    void press(const std::string& button) {
        ASSERT_TRUE(run.pressButton(button)) << "\"" << button << "\" cannot be pressed";
        run.runFrames(1);
    }

    engine::Engine& engine() { return engine_; }
    game::ProcessState& state() { return game::processState(engine_); }
    game::BattleTurnHandler& turn() { return state().battleTurnHandler; }
    game::CombatManagerValues& combat() { return state().combatManager; }
    double now() { return engine_.time().time(); }

    game::CombatStateMachine& battle() {
        return *engine_.find("BattleStateManager")->getComponent<game::CombatStateMachine>();
    }
    game::CombatGUIManager& gui() { return *battle().gui; }
    game::MoveManager& moves() { return *battle().getComponent<game::MoveManager>(); }
    game::PlayerMenuManager& playerMenu() { return *battle().playerMenu; }
    game::PostBattleManager& post() { return *battle().getComponent<game::PostBattleManager>(); }
    game::PlayerStateManager& playerUnit() { return *battle().activePlayer; }
    game::PlayerStats& player() { return *playerUnit().player; }
    game::EnemyStateManager& enemyUnit() { return *battle().activeEnemy; }
    game::EnemyStats& enemy() { return enemyUnit().enemy; }
    engine::Animator& playerAnim() { return *playerUnit().anim; }
    engine::Animator& enemyAnim() { return *enemyUnit().getComponent<engine::Animator>(); }
    game::CombatState* current() { return battle().m_currentState; }

    void untilState(const game::CombatState* wanted, int maxFrames = 1200) {
        ASSERT_TRUE(run.runUntil([&] { return current() == wanted; }, maxFrames)) << "state never reached";
    }
    bool inState(const std::unique_ptr<game::CombatState>& state) { return current() == state.get(); }

    // The rhythm stage's spawner, hidden between stages.
    game::NoteGenerator& spawner() {
        for (const auto& o : engine_.objects())
            if (!o->destroyed() && o->name() == "Note Manager")
                if (auto* n = o->getComponent<game::NoteGenerator>())
                    return *n;
        // A scene without a rhythm stage yet: one hidden spawner, as the stage keeps it between moves.
        engine::GameObject& stage = engine_.createObject("Note Manager");
        auto& n = stage.addComponent<game::NoteGenerator>();
        stage.setActive(false);
        return n;
    }
    // Puts a spell of the fixture into the first spell slot and chooses it.
    void carrySpell(const std::string& name) {
        battle().playerMenu->playerSpellList.at(0) = game::moveTemplates(engine_).find("Spell Skills/", name);
        combat().selectedSpellId = 0;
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
    bool showsText(const std::string& text) {
        for (game::FloatingText* t : texts())
            if (t->text() == text)
                return true;
        return false;
    }
    game::FloatingText* text(const std::string& content) {
        for (game::FloatingText* t : texts())
            if (t->text() == content)
                return t;
        return nullptr;
    }
    void clearTexts() {
        for (game::FloatingText* t : texts())
            t->gameObject().setActive(false);
    }

    // Which of the battle screen's nine exclusive panels are shown.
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

    static std::string textOf(engine::GameObject* parent, size_t child) {
        engine::GameObject* c = parent ? parent->child(child) : nullptr;
        auto* t = c ? c->getComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : "<no text>";
    }

    engine::HeadlessRunner run;

private:
    // The fixture with the game's own animations beside it.
    static engine::EngineConfig config() {
        namespace fs = std::filesystem;
        // One folder per process (wasm has no process ids of its own), laid anew for each fixture.
        static const ScratchDir scratch("downbeat-units");
        const fs::path& root = scratch.path();
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(DOWNBEAT_TEST_DATA_DIR "/units", root, fs::copy_options::recursive);
        fs::copy(fs::path(DOWNBEAT_CONTENT_DIR) / "Animations", root / "Animations",
                 fs::copy_options::recursive);
        engine::EngineConfig c;
        c.contentRoot = root;
        c.dataDir = root / "data";
        return c;
    }
};

} // namespace unitstest
