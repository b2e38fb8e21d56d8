#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace game {

class MusicManagerScript;
class NoteGenerator;
struct Judgement;

// One note of the rhythm stage; it judges itself. From the moment it is shown it ages: its visual grows
// to full size at its perfect moment (half its lifetime) while two indicators close in, then shrinks.
// A tap is judged perfect or great by the note's age at the instant of the tap (the input's timestamp,
// not the frame); a note not tapped within its lifetime is a miss. The note shows its own hit or miss
// effect and hands the judgement to its stage; what the judgement does to the battle is decided there.
class NoteHandler : public engine::Component {
public:
    // Touches are read from the touch list; presses that come from a touch are then not judged again.
    bool isOnAndroid = true;
    NoteGenerator* noteSpawnManagerScript = nullptr;
    // The visual whose size animates.
    engine::GameObject* noteGO = nullptr;
    // Effect templates.
    std::string missParticle;
    MusicManagerScript* musicManagerScript = nullptr;
    std::string hitFX;
    std::string perfectHitFX;
    std::string chargeFX;
    engine::GameObject* indicatorLeft = nullptr;
    engine::GameObject* indicatorRight = nullptr;
    engine::Vec2 indicatorOrigPos;
    // Where indicatorRight arrives at the perfect moment; indicatorLeft arrives at (-x, y).
    engine::Vec2 targetPos;
    bool startShrink = false;
    // Full size of noteGO.
    engine::Vec2 origScale{1.0f, 1.0f};
    float missTime = 1.0f;
    float perfectTimeRange = 0.25f;
    // Seconds since the note was shown; at a tap, its age at the instant of the tap.
    float timer = 0.0f;
    bool spawned = false;

    static constexpr engine::Vec2 kChargeFXPosition{-0.25f, 1.25f};

    // Judges a tap at the note's current age.
    void HandleAccuracyCheck();
    void Fail();
    void hitHint() { startShrink = true; }

    // Set by the spawner just before showing the note: how long ago its show time passed, so that its
    // age follows the song rather than the frame it happened to appear in.
    void appearedLate(double seconds) { pendingLateness = seconds; }
    // Game time at which the note counts as shown.
    double shownAt() const { return shownAt_; }
    // A tap at this game time (an input timestamp): judged, and the note hidden.
    void tap(double timestamp);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onPress(const engine::Press& press) override;

private:
    void findStage();
    void scanTouches();
    void moveIndicator(engine::GameObject* indicator, engine::Vec2 target, float step);
    void startSongIfStopped(bool withHitEffect);
    bool songPlaying() const;
    void hide();
    void report(const Judgement& judgement);
    engine::GameObject* createEffect(const std::string& templateName, engine::Vec2 worldPosition);

    double shownAt_ = 0.0;
    double pendingLateness = 0.0;
    engine::RoutineHandle hitHintCall;
    engine::RoutineHandle failCall;
};

} // namespace game
