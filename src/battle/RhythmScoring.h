#pragma once

#include "engine/Component.h"
#include "rhythm/Judgement.h"
#include "rhythm/RhythmStageListener.h"

#include <string>

namespace engine {
class Animator;
class Text;
} // namespace engine

namespace game {

class EnemyStateManager;
class NoteGenerator;
class PlayerStateManager;
class RhythmObjectPooling;
class RhythmTransitionManager;
struct ActiveUnits;

// Where the rhythm stage meets the battle: every judged note is applied here (crimson, rage, combo, the
// player's next strike, the judgement label), and so are the stage's critical, cancel and end. On the
// spawner "Note Manager"; the stage's builder wires it.
class RhythmScoring : public engine::Component, public RhythmStageListener {
public:
    // What each judgement is worth.
    struct Scoring {
        int crimson;
        int rage;
        // Tag of the pooled judgement label.
        const char* label;
    };
    static constexpr Scoring kPerfect{2, 0, "Perfect Text"};
    static constexpr Scoring kGreat{1, 0, "Great Text"};
    static constexpr Scoring kMiss{-3, 5, "Miss Text"};
    static const Scoring& scoringOf(Judgement::Grade grade);

    // Set in the scene.
    NoteGenerator* spawner = nullptr;
    RhythmObjectPooling* pool = nullptr;
    // Where judgement labels appear ("Game Text Point").
    engine::GameObject* successTextPos = nullptr;
    // The combo display and its count.
    engine::GameObject* comboCountUI = nullptr;
    engine::Text* comboCountText = nullptr;
    // The battle's hand-off, which takes the turn back at the stage's end; none for a stage on its own.
    RhythmTransitionManager* battle = nullptr;
    // Who the current player and enemy are: the figures the stage plays for.
    const ActiveUnits* units = nullptr;

    void noteJudged(const Judgement& judgement) override;
    bool unitDown() override;
    bool criticalUnderway() override;
    void criticalStrike() override;
    void stageCancelled() override;
    bool stageEnded() override;

    void Combo();
    void DisplayPlayText(const std::string& playTextName);

private:
    void struck(const Judgement& judgement);
    void missed();
    PlayerStateManager* activePlayer() const;
    EnemyStateManager* activeEnemy() const;
    engine::Animator* playerAnimator() const;
};

} // namespace game
