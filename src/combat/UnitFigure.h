#pragma once

#include "combat/Enumerations.h"
#include "combat/ShieldRules.h"
#include "combat/SpellRules.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class FloatingText;
class StatCalculator;
class UnitListener;
class UnitScreen;
struct BattleEffectSet;
struct EnemyStats;
struct PlayerStats;

// What the player's figure and the enemies' share: the fields the battle sets and reads on both, the
// battle and screen they report to, and the showing of what the rules decided: floating texts, sounds
// and the battle's named effects.
class UnitFigure : public engine::Component {
public:
    // Animation state flags of the move in play, cleared by EndAnimation.
    bool attack = false;
    bool defend = false;
    bool spell = false;
    // Set once the unit has no hit points left.
    bool dead = false;
    // Shown on this figure when it is struck.
    engine::GameObject* hitFX = nullptr;
    // Template of the floating texts.
    std::string damageDisplay;
    // The figure's face on the battle screen's panel (an art sprite); none keeps the panel's own.
    std::string portrait;
    StatCalculator* statCalculator = nullptr;
    // Set by the battle start that places the figure: the battle's effects; none outside a battle.
    const BattleEffectSet* battleEffects = nullptr;
    // Result of the last element weighing of this unit's hits; colours its texts.
    bool effectiveAttack = false;
    bool resistedAttack = false;
    // The unit's shield visual; shown at each turn start while the record is shielded.
    engine::GameObject* shield = nullptr;

    void soundFX(const std::string& clip);
    // Struck by a hit: this figure's hit effect, the sound "hit", then the hit's effects over it.
    void showStruck(const std::vector<std::string>& effects);
    // After a hit is shown: a shield of this unit worn to nothing comes down with its visual.
    void lowerSpentShield(ShieldRules::Shield record);

protected:
    // Takes the battle, its screen and the calculator from the battle object "BattleStateManager".
    void onStart() override;

    // A floating text of the figure's template under the screen root.
    FloatingText* text(engine::Vec2 position, const std::string& content);
    // A turn of poison or burn: its effect over this figure, its sound, and the damage on its side.
    void showStatusTurn(StatusCondition status, int damage, engine::Vec2 side);
    // The status icon of each panel whose unit has status turns left.
    void showStatusIcons(const PlayerStats* player, const EnemyStats* enemy);
    // A spell's outcome: its effect over the caster or its target, the text moved over the target's side
    // when it is about the target, the heal's sound.
    void showCast(const BaseSpell& spell, const SpellRules::SpellOutcome& outcome, FloatingText& text,
                  const UnitFigure& target, engine::Vec2 targetSide);
    // Red for an effective hit, yellow for a resisted one, else white.
    engine::Color weighedColour() const;

    UnitListener* battle = nullptr;
    UnitScreen* screen = nullptr;
};

} // namespace game
