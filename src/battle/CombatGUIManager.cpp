/*
 * Puts the battle's numbers, names and icons on the screen and switches between its panels. Texts
 * change at once when the battle calls an update method, while the mana, experience and HP sliders
 * move a step per frame in onLateUpdate, which reads the units' current values itself. Panel
 * switches go through showOnly, apart from two direct hides at the start and before a level-up.
 * The player and enemy are looked up through units at each use, so a replaced unit is picked up
 * without rewiring; where one is absent, its part of the screen is left as it was.
 */
#include "battle/CombatGUIManager.h"

#include "combat/ActiveUnits.h"
#include "combat/DefaultFormat.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerStateManager.h"
#include "combat/StatCalculator.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/SoundManagerScript.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

engine::Slider* sliderOf(engine::GameObject* object) {
    return object ? object->getComponent<engine::Slider>() : nullptr;
}

// A new maximum keeps the value inside the range and the fill in step with it.
void setMaximum(engine::Slider& slider, float maximum) {
    // The limit goes in first, because writing the value back is what fits it to the new range and
    // redraws the fill.
    slider.maxValue = maximum;
    slider.setValue(slider.value());
}

// Eases a gauge toward its target; the last hair of the way is taken at once, so a gauge at rest shows
// the exact number instead of a value one rounding step away from it.
bool easeToward(engine::Slider& slider, float target, float dt) {
    if (slider.value() == target)
        return false;
    // The step is a share of the distance left, so the gauge slows as it nears the target. With dt
    // at 1/60 s the share is 0.5, taking 80 toward 60 to 70 and then 65; from 1/30 s upward the
    // clamp makes it 1, so a slow frame lands on the target instead of overshooting.
    float next = slider.value() + (target - slider.value()) * engine::clamp01(dt * 30.0f);
    if (std::fabs(target - next) < 0.01f)
        next = target;
    slider.setValue(next);
    // True means the gauge moved in this call, including the final snap, so a caller can rewrite a
    // text only when there is something new to show.
    return true;
}

void setText(engine::Text* label, const std::string& text) {
    if (label)
        label->text = text;
}

std::string shieldText(int currShield) {
    return std::to_string(currShield) + " shield";
}

std::string hpText(int currHP, int maxHP) {
    return std::to_string(currHP) + "/" + std::to_string(maxHP);
}

} // namespace

PlayerStateManager* CombatGUIManager::activePlayer() const {
    return units ? units->activePlayer : nullptr;
}

EnemyStateManager* CombatGUIManager::activeEnemy() const {
    return units ? units->activeEnemy : nullptr;
}

// ---- panels ----

void CombatGUIManager::showOnly(engine::GameObject* panel) {
    // A new exclusive panel must be added to this list, or it would stay open beside the others.
    engine::GameObject* const panels[] = {playerChoiceGUI, attackMenuGUI,    shieldMenuGUI,
                                          spellMenuGUI,    itemMenuGUI,      victoryWindowGUI,
                                          defeatWindowGUI, retreatWindowGUI, levelUpWindowGUI};
    // Hide first, so the panel shown is enabled after the others have let go.
    for (engine::GameObject* p : panels)
        if (p && p != panel)
            p->setActive(false);
    // A null panel leaves the whole list hidden, which HidePlayerGUI relies on. A panel that is
    // already open is skipped by the loop above, so it is not switched off and on again.
    if (panel)
        panel->setActive(true);
}

void CombatGUIManager::ShowAttackMenu() {
    showOnly(attackMenuGUI);
}
void CombatGUIManager::ShowShieldMenu() {
    showOnly(shieldMenuGUI);
}
void CombatGUIManager::ShowSpellMenu() {
    showOnly(spellMenuGUI);
}
void CombatGUIManager::ShowItemMenu() {
    showOnly(itemMenuGUI);
}
void CombatGUIManager::ShowRetreatGUI() {
    showOnly(retreatWindowGUI);
}
void CombatGUIManager::ShowVictoryWindow() {
    showOnly(victoryWindowGUI);
}
void CombatGUIManager::ShowDefeatWindow() {
    showOnly(defeatWindowGUI);
}
void CombatGUIManager::ShowLevelUpWindow() {
    // The texts are refreshed while the window may still be hidden, so it opens with current
    // numbers.
    RefreshLevelUpDisplay();
    showOnly(levelUpWindowGUI);
}
// Closing a menu means going back to the choice panel, not to an empty screen. Unlike
// ShowPlayerGUI, this leaves the multiplier texts as they are.
void CombatGUIManager::HideMenu() {
    showOnly(playerChoiceGUI);
}
void CombatGUIManager::HidePlayerGUI() {
    showOnly(nullptr);
}

void CombatGUIManager::ShowPlayerGUI() {
    // The multipliers are rewritten at each opening, as no other method here updates them. Without
    // a player the panel still opens, with its old texts.
    if (const PlayerStateManager* player = activePlayer()) {
        if (strModText)
            strModText->text = defaultFormat(player->player->strMod) + "x";
        if (defModText)
            defModText->text = defaultFormat(player->player->defMod) + "x";
    }
    showOnly(playerChoiceGUI);
}

// ---- texts ----

void CombatGUIManager::UpdatePlayerHP() {
    if (const PlayerStateManager* player = activePlayer())
        setText(playerPanel.hp, hpText(player->player->currHP, player->player->maxHP));
}

void CombatGUIManager::UpdateEnemyHP() {
    if (const EnemyStateManager* enemy = activeEnemy())
        setText(enemyPanel.hp, hpText(enemy->enemy.currHP, enemy->enemy.maxHP));
}

void CombatGUIManager::UpdatePlayerShield() {
    if (const PlayerStateManager* player = activePlayer())
        setText(playerPanel.shield, shieldText(player->player->currShield));
}

void CombatGUIManager::UpdateEnemyShield() {
    if (const EnemyStateManager* enemy = activeEnemy())
        setText(enemyPanel.shield, shieldText(enemy->enemy.currShield));
}

void CombatGUIManager::UpdateCrimsonGauge() {
    if (const PlayerStateManager* player = activePlayer())
        setText(crimsonText, std::to_string(player->player->crimsonGauge));
}

void CombatGUIManager::UpdateTurnCount() {
    setText(turnNumber, std::to_string(processState(engine()).battleTurnHandler.turnCount));
}

void CombatGUIManager::ButtonSound(int id) {
    SoundManagerScript::PlayButtonSound(engine(), id);
}

void CombatGUIManager::SetCrimsonColour(engine::Color colour) {
    if (crimsonText)
        crimsonText->color = colour;
}

void CombatGUIManager::SetManaText(float value) {
    setText(manaText, defaultFormat(value));
}

// Maps a panel object to the widgets written for it. The null test keeps a null argument from
// matching a panel that was not set in the scene; an object that is neither panel gives null,
// which the icon methods treat as nothing to do.
UnitPanel* CombatGUIManager::unitPanel(engine::GameObject* panel) {
    if (panel && panel == playerGUI)
        return &playerPanel;
    if (panel && panel == enemyGUI)
        return &enemyPanel;
    return nullptr;
}

void CombatGUIManager::ShowStatusIcon(engine::GameObject* panel, StatusCondition status) {
    const UnitPanel* unit = unitPanel(panel);
    engine::Image* icon = unit ? unit->statusIcon : nullptr;
    // NONE has to leave here, since subtracting one from it below would not give a usable index.
    // An icon already showing stays; HideStatusIcon is the way to remove it.
    if (!icon || status == StatusCondition::NONE)
        return;
    const size_t index = static_cast<size_t>(status) - 1; // POISONED, BURNED, BERSERK
    icon->gameObject().setActive(true);
    // With fewer sprites than statuses the icon is still shown, keeping the image it had.
    if (index < statusIcons.size())
        icon->image = statusIcons[index];
}

void CombatGUIManager::HideStatusIcon(engine::GameObject* panel) {
    if (const UnitPanel* unit = unitPanel(panel); unit && unit->statusIcon)
        unit->statusIcon->gameObject().setActive(false);
}

void CombatGUIManager::ShowPlayerStatus(StatusCondition status) {
    ShowStatusIcon(playerGUI, status);
}

void CombatGUIManager::ShowEnemyStatus(StatusCondition status) {
    ShowStatusIcon(enemyGUI, status);
}

// Returns false when the enemy panel has no warning label, so the caller learns that the text was
// not shown.
bool CombatGUIManager::ShowAttackWarning(const std::string& text) {
    engine::Text* warning = enemyPanel.warning;
    if (!warning)
        return false;
    if (!warning->gameObject().activeSelf())
        warning->gameObject().setActive(true);
    warning->text = text;
    return true;
}

// ---- unit panels ----

void CombatGUIManager::writeUnitPanel(const UnitPanel& panel, const UnitFigure& unit, const std::string& name,
                                      int level, int currHP, int maxHP, int currShield) {
    // A unit without a portrait name leaves the picture already in the panel.
    if (panel.portrait && !unit.portrait.empty())
        panel.portrait->image = unit.portrait;
    setText(panel.name, name);
    setText(panel.level, "Lv. " + std::to_string(level));
    setText(panel.hp, hpText(currHP, maxHP));
    setText(panel.shield, shieldText(currShield));
    if (panel.hpBar) {
        panel.hpBar->setValue(static_cast<float>(currHP));
        setMaximum(*panel.hpBar, static_cast<float>(maxHP));
    }
}

// Fills both panels from the active units, so units must be set and the player placed before this
// runs. A missing player is logged, and the enemy's panel is still filled.
void CombatGUIManager::onStart() {
    if (playerChoiceGUI)
        playerChoiceGUI->setActive(false);
    if (const PlayerStateManager* player = activePlayer()) {
        const PlayerStats& p = *player->player;
        writeUnitPanel(playerPanel, *player, p.playerName, p.level, p.currHP, p.maxHP, p.currShield);
        if (engine::Slider* mana = sliderOf(manaGauge))
            setMaximum(*mana, static_cast<float>(p.maxMP));
    } else {
        engine().log().error("battle screen: no player unit");
    }
    InitialiseEnemyDisplay();
}

// Rewrites the whole enemy panel, so it can be called again when another enemy becomes the active
// one. With no active enemy the old contents stay.
void CombatGUIManager::InitialiseEnemyDisplay() {
    const EnemyStateManager* enemy = activeEnemy();
    if (!enemy)
        return;
    const EnemyStats& e = enemy->enemy;
    writeUnitPanel(enemyPanel, *enemy, e.enemyName, e.level, e.currHP, e.maxHP, e.currShield);
}

// ---- windows ----

void CombatGUIManager::writeExpText(const engine::Slider& slider) {
    // Rounded up because the bar passes through fractions while it fills: 12.3 is shown as 13.
    const int shown = static_cast<int>(std::ceil(slider.value()));
    setText(expText, std::to_string(shown) + "/" + defaultFormat(slider.maxValue));
}

void CombatGUIManager::HandleWinStateGUI() {
    const ProcessState& state = processState(engine());
    engine::Slider* exp = sliderOf(expGauge);
    if (exp) {
        auto* calculator = getComponent<StatCalculator>();
        // The bar's length is the experience requirement; without a calculator it keeps the
        // maximum it has.
        setMaximum(*exp, calculator ? static_cast<float>(calculator->GetExpRequirement()) : exp->maxValue);
    }
    if (const PlayerStateManager* player = activePlayer(); victoryScoreCount && player)
        victoryScoreCount->text = std::to_string(player->player->crimsonGauge);
    if (victoryTurnCount)
        victoryTurnCount->text = std::to_string(state.battleTurnHandler.turnCount);
    if (crimsonFX)
        crimsonFX->setActive(false);
    ShowVictoryWindow();
    if (exp) {
        // The bar is set to the stored experience once the window is open, and onLateUpdate moves
        // it on from there. The text is written here as well, so it matches the bar before the
        // first step.
        exp->setValue(static_cast<float>(state.combatGUIManager.expGuiValue));
        writeExpText(*exp);
    }
}

void CombatGUIManager::HandleLoseStateGUI() {
    if (crimsonFX)
        crimsonFX->setActive(false);
    ShowDefeatWindow();
}

void CombatGUIManager::HandleLevelUpGUI(int hpGain, int manaGain) {
    setText(levelUpWindow.hpGain, "+" + std::to_string(hpGain) + " HP");
    setText(levelUpWindow.manaGain, "+" + std::to_string(manaGain) + " Mana");
    // Closed first because showOnly does not touch a panel that is already open; this way a second
    // level-up in a row also enables the window afresh.
    if (levelUpWindowGUI)
        levelUpWindowGUI->setActive(false);
    // The button starts hidden each time; showing it again is left to the code that spends the
    // stat points.
    if (levelUpWindow.continueButton)
        levelUpWindow.continueButton->setActive(false);
    ShowLevelUpWindow();
}

// Reads the points left, the level and the four stats anew, so it can be called after each point
// spent as well as on opening.
void CombatGUIManager::RefreshLevelUpDisplay() {
    const CombatManagerValues& combat = processState(engine()).combatManager;
    setText(levelUpWindow.statPoints, std::to_string(combat.currLevelRaiseStatCount));
    setText(levelUpWindow.level, "Level " + std::to_string(combat.currentLevelTracker));
    if (const PlayerStateManager* player = activePlayer()) {
        const PlayerStats& p = *player->player;
        setText(levelUpWindow.stats,
                "Str: " + std::to_string(p.currStr) + " | Def: " + std::to_string(p.currDef) +
                    " | Mag: " + std::to_string(p.currMag) + " | Res: " + std::to_string(p.currRes));
    }
}

// ---- gauges, after all other per-frame work ----

void CombatGUIManager::easeHpBar(const UnitPanel& panel, int currHP, int maxHP) {
    if (!panel.hpBar)
        return;
    // The bar glides toward the current HP, but the colour below is taken from the HP itself, so
    // it changes at once while the bar is still moving.
    easeToward(*panel.hpBar, static_cast<float>(currHP), engine().time().deltaTime());
    if (engine::Image* image = panel.hpBar->fill) {
        // A maximum of zero counts as an empty bar, which avoids a division by zero. With 25 of
        // 100 HP the share is 0.25, a quarter of the way from lowHpColor to highHpColor.
        const float share = maxHP > 0 ? static_cast<float>(currHP) / static_cast<float>(maxHP) : 0.0f;
        image->color = engine::Color::lerp(lowHpColor, highHpColor, engine::clamp01(share));
    }
}

void CombatGUIManager::onLateUpdate() {
    const float dt = engine().time().deltaTime();
    if (const PlayerStateManager* player = activePlayer()) {
        const PlayerStats& p = *player->player;
        // The number follows the gauge rather than the player's mana, so both count together. It
        // is rewritten only in frames where the gauge moved, and the final snap makes it end on
        // the exact mana.
        if (engine::Slider* mana = sliderOf(manaGauge);
            mana && easeToward(*mana, static_cast<float>(p.currMP), dt))
            SetManaText(mana->value());
    }

    engine::Slider* exp = sliderOf(expGauge);
    auto* calculator = getComponent<StatCalculator>();
    if (exp && calculator &&
        exp->value() <= static_cast<float>(processState(engine()).combatGUIManager.expGuiValue)) {
        const float before = exp->value();
        // A steady rate of 1.2 times the requirement per second, unlike the easing of the other
        // gauges. A requirement of 100 gives 120 a second, or 2 points in a frame of 1/60 s, and
        // an empty bar would need about 0.83 s to fill.
        const float perSecond = static_cast<float>(calculator->GetExpRequirement()) / 50.0f * 60.0f;
        exp->setValue(std::clamp(before + dt * perSecond, 0.0f, exp->maxValue));
        // A full bar rests at its maximum; its text needs no rewrite then.
        if (exp->value() != before)
            writeExpText(*exp);
    }

    if (const PlayerStateManager* player = activePlayer())
        easeHpBar(playerPanel, player->player->currHP, player->player->maxHP);
    if (const EnemyStateManager* enemy = activeEnemy())
        easeHpBar(enemyPanel, enemy->enemy.currHP, enemy->enemy.maxHP);
}

} // namespace game
