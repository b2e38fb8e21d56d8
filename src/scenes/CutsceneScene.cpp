/*
 * Builds the cutscene screen and wires it to a CutsceneHandler. The tuning supplies the look and
 * the cutscene to load, and the handler receives pointers to the widgets it works with. What
 * belongs to a single line of dialogue starts inactive, and a tap on the screen calls the
 * handler's ProgressCutscene(). The handler and the fade must exist before the canvases, which
 * refer to them.
 */
#include "scenes/CutsceneScene.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "scenes/CutsceneTuning.h"
#include "scenes/NamePlate.h"
#include "scenes/RhythmStageBuilder.h"
#include "scenes/ScreenFade.h"
#include "scenes/UiBuilder.h"
#include "world/CutsceneContent.h"
#include "world/CutsceneHandler.h"
#include "world/TransitionFade.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kScreen{1080.0f, 1920.0f};
constexpr Color kInvisible{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.85f};
// The portrait stands above the box: the box covers no more than the speaker's shoulders.
constexpr Vec2 kPortraitAt{0.0f, -40.0f};
// Taking positions as centres, the portrait reaches down to -580 and the dialogue box up to -440,
// so they overlap by 140 units. Moving or resizing either one changes how much of the speaker is
// covered.
constexpr Vec2 kPortraitSize{972.0f, 1080.0f};
constexpr Vec2 kBoxAt{0.0f, -690.0f};
constexpr Vec2 kBoxSize{1040.0f, 500.0f};
// Beside the speaker's head, clear of the face.
constexpr Vec2 kMarkAt{300.0f, 470.0f};

// Adds the Animator as well as its controller, so it should be called once for an object.
void animate(engine::Engine& engine, GameObject& object, const char* controller) {
    object.addComponent<engine::Animator>().setController(
        engine::AnimatorController::load(engine.resources(), engine.log(), controller));
}

// Meant to live for one build() call: it keeps a reference to the caller's tuning. The tap
// callback captures the handler and not the builder, so it can outlive it.
class Builder {
public:
    Builder(engine::Engine& engine, const CutsceneTuning& tuning)
        : engine_(engine), ui_(engine), tuning_(tuning) {}

    // The order matters: buildCanvas() and configureHandler() dereference handler_, and
    // buildFrontCanvas() dereferences fade_, both null until set here.
    void build() {
        game::buildMusicManager(engine_);
        GameObject& managers = engine_.createObject("Game Managers");
        game::buildSoundManager(engine_, &managers);
        fade_ = &buildTransitionFade(engine_, managers, tuning_.customTransitionTime);
        handler_ = &engine_.createObject("CutsceneHandler").addComponent<game::CutsceneHandler>();
        configureHandler();
        buildCanvas();
        buildFrontCanvas();
    }

private:
    // The background and speech bubble set here are also what buildCanvas() draws first, so the
    // handler's settings and the opening picture agree.
    void configureHandler() {
        game::CutsceneHandler& h = *handler_;
        h.cutscene = game::CutsceneContent::load(engine_, tuning_.defaultCutscene);
        h.cutsceneBackground = tuning_.cutsceneBackground;
        h.speechBubble = tuning_.speechBubble;
        h.thoughtBubble = tuning_.thoughtBubble;
        h.textScrollDuration = tuning_.textScrollDuration;
        h.cgFadeDuration = tuning_.cgFadeDuration;
        h.cgColor = tuning_.cgColor;
        h.cgColorTransparent = tuning_.cgColorTransparent;
    }

    // Children are created from back to front, so the order of the calls is the drawing order:
    // background, portrait, scene picture, marks, dialogue box, tap area.
    void buildCanvas() {
        game::CutsceneHandler& h = *handler_;
        GameObject& canvas = engine_.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();

        h.backgroundObject =
            &ui_.image("Background", &canvas, {}, kScreen, tuning_.cutsceneBackground, kWhite);
        h.activeCharacter =
            &ui_.image("Portrait", &canvas, kPortraitAt, kPortraitSize, "", tuning_.cgColorTransparent);
        h.activeCharacter->gameObject().setActive(false);
        // Created after the portrait, so the full-screen picture covers the speaker but stays
        // behind the dialogue box.
        h.backgroundCG = &ui_.image("Scene Picture", &canvas, {}, kScreen, "", tuning_.cgColorTransparent);
        h.backgroundCG->gameObject().setActive(false);
        h.exclamationFX = &mark("Exclamation", &canvas, "Cutscene.Exclamation");
        h.qnMarkFX = &mark("Question Mark", &canvas, "Cutscene.QuestionMark");

        engine::Image& box =
            ui_.image("Dialogue Box", &canvas, kBoxAt, kBoxSize, tuning_.speechBubble, tuning_.boxColour);
        animate(engine_, box.gameObject(), "Animations/DialogueBox");
        box.gameObject().setActive(false);
        h.dialogueBoxSprite = &box;
        // Finds the Animator that animate() added above, so that call has to come first.
        h.dialogueBoxAnim = box.gameObject().getComponent<engine::Animator>();

        // Wide enough for the longest name of the cast, "Hollow Conductor", with the pill's margins.
        engine::Sprite& plate = ui_.sprite("Name Plate", &box.gameObject(), {-190.0f, 232.0f},
                                           {600.0f, 100.0f}, "Pill", tuning_.nameplateColour);
        // The text area leaves 20 units of the pill free at each side and 10 above and below.
        h.characterName =
            &ui_.text("Name", &plate.gameObject(), {}, {560.0f, 80.0f}, "", 48.0f, tuning_.nameColour);
        h.characterName->bold = true;
        h.characterName->outlineColor = kShadow;
        h.characterName->outlineDistance = {3.0f, 3.0f};
        // Added once the plate and the name text exist, as it needs both.
        auto& nameplate = box.gameObject().addComponent<NamePlate>();
        nameplate.plate = &plate;
        nameplate.name = h.characterName;
        // At 360 high and 18 below the middle, the text spans -198 to 162 and stays clear of the
        // name plate, whose lower edge is at 182.
        h.dialogueText = &ui_.text("Dialogue Text", &box.gameObject(), {0.0f, -18.0f}, {920.0f, 360.0f}, "",
                                   50.0f, tuning_.textColour, engine::Text::Align::Left);
        h.dialogueText->outlineColor = kShadow;
        h.dialogueText->outlineDistance = {2.0f, 2.0f};

        // CutsceneBot looks up "Continue Indicator" and "Tap Area" by these names, so renaming
        // either here stops the bot from advancing.
        GameObject& indicator = ui_.node("Continue Indicator", &box.gameObject(), {440.0f, -190.0f});
        ui_.sprite("Arrow", &indicator, {}, {64.0f, 64.0f}, "Cutscene.Continue", kWhite);
        animate(engine_, indicator, "Animations/ContinueIndicator");
        indicator.setActive(false);
        h.continueIndicator = &indicator;

        // One tap anywhere advances the cutscene; in front of everything else on the canvas.
        ui_.button("Tap Area", &canvas, {}, kScreen, "rect", kInvisible, [&h] { h.ProgressCutscene(); });
    }

    // The root carries the animator and the active flag, and the picture hangs below it. Both
    // marks stand at kMarkAt, so they would overlap if shown together.
    GameObject& mark(const std::string& name, GameObject* canvas, const std::string& sprite) {
        GameObject& root = ui_.node(name, canvas, kMarkAt);
        ui_.sprite("Picture", &root, {}, {170.0f, 210.0f}, sprite, kWhite);
        animate(engine_, root, "Animations/MoodMark");
        root.setActive(false);
        return root;
    }

    // The high sorting order puts the fade layer over the main canvas, so a transition covers the
    // tap area too.
    void buildFrontCanvas() {
        GameObject& front = engine_.createObject("FrontCanvas");
        front.addComponent<engine::Canvas>().sortingOrder = 100;
        buildFadeLayer(engine_, front, *fade_);
    }

    engine::Engine& engine_;
    UiBuilder ui_;
    const CutsceneTuning& tuning_;
    game::TransitionFade* fade_ = nullptr;
    game::CutsceneHandler* handler_ = nullptr;
};

} // namespace

// The tuning is a named local so that it outlives the builder that refers to it.
void buildCutscene(engine::Engine& engine) {
    const CutsceneTuning tuning = CutsceneTuning::load(engine);
    Builder(engine, tuning).build();
}

} // namespace scenes
