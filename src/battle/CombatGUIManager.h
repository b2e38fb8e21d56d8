#pragma once

#include "combat/Enumerations.h"
#include "combat/UnitScreen.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
} // namespace engine

namespace game {

class EnemyStateManager;
class PlayerStateManager;
class UnitFigure;
struct ActiveUnits;

// The parts of a unit's panel the battle writes, as the scene made them.
struct UnitPanel {
    // The panel's own slider: the HP bar, with its fill.
    engine::Slider* hpBar = nullptr;
    engine::Sprite* portrait = nullptr;
    engine::Text* name = nullptr;
    engine::Text* level = nullptr;
    engine::Text* hp = nullptr;
    engine::Text* shield = nullptr;
    engine::Image* statusIcon = nullptr;
    // The enemy's attack warning; none on the player's panel.
    engine::Text* warning = nullptr;
};

// The parts of the level-up window the battle writes.
struct LevelUpWindow {
    engine::Text* level = nullptr;
    engine::Text* statPoints = nullptr;
    engine::Text* hpGain = nullptr;
    engine::Text* manaGain = nullptr;
    // Shown once no stat point is left to spend.
    engine::GameObject* continueButton = nullptr;
    engine::Text* stats = nullptr;
};

// The battle screen: both unit panels, the mana and experience gauges, the crimson number, the turn
// counter, and nine panels of which at most one is shown (the choice panel, four move menus, and the
// victory, level-up, defeat and retreat windows). The gauges ease toward the units' values after all
// other per-frame work.
class CombatGUIManager : public engine::Component, public UnitScreen {
public:
    // Set in the scene.
    engine::GameObject* playerChoiceGUI = nullptr;
    engine::Text* strModText = nullptr;
    engine::Text* defModText = nullptr;
    engine::GameObject* attackMenuGUI = nullptr;
    engine::GameObject* shieldMenuGUI = nullptr;
    engine::GameObject* spellMenuGUI = nullptr;
    engine::GameObject* itemMenuGUI = nullptr;
    engine::GameObject* victoryWindowGUI = nullptr;
    engine::GameObject* levelUpWindowGUI = nullptr;
    engine::GameObject* defeatWindowGUI = nullptr;
    engine::GameObject* retreatWindowGUI = nullptr;
    LevelUpWindow levelUpWindow;
    // Sliders, with their texts.
    engine::GameObject* manaGauge = nullptr;
    engine::Text* manaText = nullptr;
    engine::GameObject* expGauge = nullptr;
    engine::Text* expText = nullptr;
    // Unit panels, and what of them is written.
    engine::GameObject* playerGUI = nullptr;
    engine::GameObject* enemyGUI = nullptr;
    UnitPanel playerPanel;
    UnitPanel enemyPanel;
    engine::GameObject* crimsonGUI = nullptr;
    engine::Text* crimsonText = nullptr;
    engine::GameObject* crimsonFX = nullptr;
    engine::GameObject* turnText = nullptr;
    engine::Text* turnNumber = nullptr;
    engine::Text* victoryScoreCount = nullptr;
    engine::Text* victoryTurnCount = nullptr;
    // Sprites by status: 0 poisoned, 1 burned, 2 berserk.
    std::vector<std::string> statusIcons;
    engine::Color highHpColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color lowHpColor{1.0f, 0.0f, 0.0f, 1.0f};

    // The battle object's current player and enemy, whose values the panels show.
    const ActiveUnits* units = nullptr;

    // Each shows exactly one of the nine panels and hides the other eight.
    void ShowAttackMenu();
    void ShowShieldMenu();
    void ShowSpellMenu();
    void ShowItemMenu();
    void ShowRetreatGUI();
    void ShowVictoryWindow();
    void ShowDefeatWindow();
    void ShowLevelUpWindow();
    void HideMenu();
    // The choice panel, with the player's strength and defence multipliers.
    void ShowPlayerGUI();
    // All nine hidden.
    void HidePlayerGUI() override;

    void UpdatePlayerHP() override;
    void UpdateEnemyHP() override;
    void UpdatePlayerShield() override;
    void UpdateEnemyShield() override;
    void UpdateCrimsonGauge() override;
    void UpdateTurnCount();
    // The click of a battle button: the sound "button" followed by the id.
    void ButtonSound(int id);

    void InitialiseEnemyDisplay();
    void HandleWinStateGUI();
    void HandleLoseStateGUI();
    void HandleLevelUpGUI(int hpGain, int manaGain);
    void RefreshLevelUpDisplay();

    // The status icon of a unit panel (playerGUI or enemyGUI): shown with the status's sprite; NONE
    // shows nothing.
    void ShowStatusIcon(engine::GameObject* panel, StatusCondition status);
    void HideStatusIcon(engine::GameObject* panel);
    void ShowPlayerStatus(StatusCondition status) override;
    void ShowEnemyStatus(StatusCondition status) override;
    bool ShowAttackWarning(const std::string& text) override;
    // The crimson number's colour (the crimson alert tints it).
    void SetCrimsonColour(engine::Color colour);
    void SetManaText(float value);

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    PlayerStateManager* activePlayer() const;
    EnemyStateManager* activeEnemy() const;
    void showOnly(engine::GameObject* panel);
    UnitPanel* unitPanel(engine::GameObject* panel);
    void writeUnitPanel(const UnitPanel& panel, const UnitFigure& unit, const std::string& name, int level,
                        int currHP, int maxHP, int currShield);
    void writeExpText(const engine::Slider& slider);
    void easeHpBar(const UnitPanel& panel, int currHP, int maxHP);
};

} // namespace game
