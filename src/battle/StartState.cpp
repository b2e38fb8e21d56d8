/*
 * Sets up the battlefield, then hands over to the turn start. Enter places the player, activates
 * the menus, applies the background and lights and spawns the enemy at currentEnemyId; Execute
 * then changes the state. The finished units are published as activePlayer and activeEnemy on the
 * combat state machine, where the later states find them. A figure that cannot be built leaves its
 * pointer as it was.
 */
#include "battle/StartState.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "battle/RhythmTransitionManager.h"
#include "combat/EnemyMoveHandler.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "world/BattleInventory.h"
#include "world/ProcessState.h"

namespace game {

void StartState::Enter() {
    // The player has to come first: placing it sets up the carried loadout from which the menus
    // build themselves once they are activated.
    placePlayer();
    // The menus build themselves from the carried loadout when they are first shown.
    if (m_combat->playerMenu)
        m_combat->playerMenu->gameObject().setActive(true);
    dressScene();
    spawnEnemy();
}

void StartState::Execute() {
    m_combat->ChangeState(*m_combat->m_turnStartState);
}

void StartState::placePlayer() {
    // On a further enemy of the same encounter the player is already standing, so the figure and
    // its record are kept.
    if (m_combat->activePlayer)
        return;
    engine::Engine& engine = m_combat->engine();
    engine::GameObject* parent = engine.find("PlayerUnit");
    engine::GameObject* figure = engine.instantiate(m_combat->playerTemplate);
    if (!figure)
        return;
    figure->setParent(parent, true);
    auto* unit = figure->getComponentInChildren<PlayerStateManager>(true);
    auto* inventory = figure->getComponentInChildren<BattleInventory>(true);
    // Returning here leaves activePlayer unset, which makes TurnStartState::Enter stop with its
    // own error.
    if (!unit || !inventory) {
        engine.log().error("player template \"" + m_combat->playerTemplate +
                           "\" needs a PlayerStateManager and a BattleInventory");
        return;
    }
    TempData& carried = processState(engine).tempData;
    // This must run before the assignments below. It is given the figure's own record and
    // inventory, and those are then replaced by the carried ones; in the other order it would
    // receive the carried values as its source.
    carried.setUpFrom(unit->player, *inventory);
    // From now on the figure works on the carried record and lists themselves.
    unit->player = carried.tempPlayerData;
    inventory->attackList = carried.tempBattleAttackList;
    inventory->shieldList = carried.tempBattleShieldList;
    inventory->spellList = carried.tempBattleSpellList;
    inventory->itemList = carried.tempBattleItemList;
    // The figure shares the spawner that HandleRhythmNotes fills with the move's notes.
    if (const auto* handOff = m_combat->getComponent<RhythmTransitionManager>())
        unit->noteGenerator = handOff->noteGenerator;
    unit->battleEffects = &m_combat->effects;
    // Published last, so other components only see a unit that is fully wired.
    m_combat->activePlayer = unit;
}

void StartState::dressScene() {
    const BattleTurnHandler& turn = processState(m_combat->engine()).battleTurnHandler;
    if (engine::Image* background = m_combat->backgroundImage) {
        background->image = turn.backgroundImage;
        background->gameObject().setActive(true);
    }
    if (engine::GameObject* lighting = m_combat->lighting) {
        // Colours and light slots are paired by index, and an empty slot is skipped. The lighting
        // object is activated after the loop, so it does not appear in its old colours.
        const engine::Color colours[] = {turn.lightingColours.lighting1, turn.lightingColours.lighting2};
        for (size_t i = 0; i < 2; ++i)
            if (engine::Sprite* light = m_combat->lights[i])
                light->color = colours[i];
        lighting->setActive(true);
    }
}

void StartState::spawnEnemy() {
    engine::Engine& engine = m_combat->engine();
    const BattleTurnHandler& turn = processState(engine).battleTurnHandler;
    // The index must lie inside the encounter's list: with 3 enemies, 0 to 2 pass, while -1 and 3
    // are logged and nothing is spawned.
    if (turn.currentEnemyId < 0 || static_cast<size_t>(turn.currentEnemyId) >= turn.activeEnemyList.size()) {
        engine.log().error("battle start: the encounter has no enemy at index " +
                           std::to_string(turn.currentEnemyId));
        return;
    }
    const EnemyStatModifier& entry = turn.activeEnemyList[static_cast<size_t>(turn.currentEnemyId)];
    engine::GameObject* figure = engine.instantiate(entry.enemyTemplate);
    if (!figure)
        return;
    figure->setParent(engine.find("EnemyUnit"), false);
    auto* unit = figure->getComponentInChildren<EnemyStateManager>(true);
    if (!unit) {
        engine.log().error("enemy template \"" + entry.enemyTemplate + "\" has no EnemyStateManager");
        return;
    }
    EnemyStats& e = unit->enemy;
    // The level replaces the template's value, while the other entries are added to it. Current
    // and maximum hit points grow together: 40 of 40 with an addition of 10 becomes 50 of 50, so
    // an unhurt enemy still starts at full health.
    e.level = entry.enemyLevel;
    e.currHP += entry.enemyHPAddition;
    e.maxHP += entry.enemyHPAddition;
    e.currStr += entry.enemyStrAddition;
    e.currDef += entry.enemyDefAddition;
    e.currMag += entry.enemyMagAddition;
    e.currRes += entry.enemyResAddition;
    unit->battleEffects = &m_combat->effects;
    // The move chooser gets the battle object and not the unit itself, so it reads whoever is
    // current at the time it chooses.
    if (auto* chooser = figure->getComponentInChildren<EnemyMoveHandler>(true))
        chooser->units = m_combat;
    // Set before the enemy display is initialised, so the display can find the new enemy here.
    m_combat->activeEnemy = unit;
    if (m_combat->gui)
        m_combat->gui->InitialiseEnemyDisplay();
}

} // namespace game
