#pragma once

#include "combat/Enumerations.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

namespace game {

class EnemyStateManager;
class PlayerStateManager;

// The battle screen: both unit panels, the mana and experience gauges, the crimson number, the turn
// counter, and nine panels of which at most one is shown (the choice panel, four move menus, and the
// victory, level-up, defeat and retreat windows). The gauges ease toward the units' values after all
// other per-frame work.
class CombatGUIManager : public engine::Component {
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
    // A slider; child 5 is its text.
    engine::GameObject* manaGauge = nullptr;
    // A slider; child 4 is its text.
    engine::GameObject* expGauge = nullptr;
    // Unit panels, each a slider for HP. Children: 1 (its child 0 is the bar's fill), 3 name, 4 level,
    // 6 HP text, 7 shield text, 8 status icon, 9 the enemy's attack warning.
    engine::GameObject* playerGUI = nullptr;
    engine::GameObject* enemyGUI = nullptr;
    // Child 2 is the crimson number.
    engine::GameObject* crimsonGUI = nullptr;
    engine::GameObject* crimsonFX = nullptr;
    // Child 0 is the turn number.
    engine::GameObject* turnText = nullptr;
    engine::Text* victoryScoreCount = nullptr;
    engine::Text* victoryTurnCount = nullptr;
    // Sprites by status: 0 poisoned, 1 burned, 2 berserk.
    std::vector<std::string> statusIcons;
    engine::Color highHpColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color lowHpColor{1.0f, 0.0f, 0.0f, 1.0f};

    PlayerStateManager* activePlayer = nullptr;
    EnemyStateManager* activeEnemy = nullptr;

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
    void HidePlayerGUI();

    void UpdatePlayerHP();
    void UpdateEnemyHP();
    void UpdatePlayerShield();
    void UpdateEnemyShield();
    void UpdateCrimsonGauge();
    void UpdateTurnCount();
    // The click of a battle button: the sound "button" followed by the id.
    void ButtonSound(int id);

    void InitialiseEnemyDisplay();
    void HandleWinStateGUI();
    void HandleLoseStateGUI();
    void HandleLevelUpGUI(int hpGain, int manaGain);
    void RefreshLevelUpDisplay();

    // The status icon (child 8) of a unit panel: shown with the status's sprite; NONE shows nothing.
    void ShowStatusIcon(engine::GameObject* panel, StatusCondition status);
    void HideStatusIcon(engine::GameObject* panel);
    // The crimson number's colour (the crimson alert tints it).
    void SetCrimsonColour(engine::Color colour);
    void SetManaText(float value);

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    void showOnly(engine::GameObject* panel);
    void writeUnitPanel(engine::GameObject* panel, const std::string& name, int level, int currHP, int maxHP,
                        int currShield);
    void writeExpText(const engine::Slider& slider);
    engine::Text* childText(engine::GameObject* parent, size_t index);
    void setChildText(engine::GameObject* parent, size_t index, const std::string& text);
    void easeHpBar(engine::GameObject* panel, int currHP, int maxHP);
};

} // namespace game
