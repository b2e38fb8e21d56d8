/*
 * Builds the title screen's objects once and wires them to the components that run it afterwards.
 * The music and sound managers and the InteractionManager come first, then the canvas with the
 * lights, title, tap hint, menu and settings window, and last a front canvas with the fade. Along
 * the way the Builder stores pointers to the parts in the InteractionManager and the SettingsMenu,
 * and the buttons call back into those two. The Builder itself is gone once the scene stands, so
 * the callbacks hold the components and not the Builder.
 */
#include "scenes/TitleScene.h"

#include "engine/Engine.h"
#include "scenes/Breathing.h"
#include "scenes/RhythmStageBuilder.h"
#include "scenes/ScreenFade.h"
#include "scenes/TitleTuning.h"
#include "scenes/TitleWidgets.h"
#include "scenes/UiBuilder.h"
#include "world/InteractionManager.h"
#include "world/OffsetCalibration.h"
#include "world/SettingsMenu.h"

#include <cctype>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// A true minus: as wide as the plus on the key beside it, where a hyphen is a dot.
constexpr const char* kMinus = "\xE2\x88\x92";

// The settings window's buttons: a little smaller than the menu's, so its rows and a note fit between.
constexpr Vec2 kWindowButtonSize{640.0f, 112.0f};

// Where the title waits before the first tap; the reveal raises it to its place at the top.
constexpr Vec2 kTitleQuietPosition{0.0f, 150.0f};

// Lives for one build() call. manager_ and settings_ are null until build() and
// buildSettingWindow() set them, and the later steps use them unchecked, so the order of the steps
// matters.
class Builder {
public:
    Builder(engine::Engine& engine, const TitleTuning& tuning)
        : engine_(engine), ui_(engine), w_(ui_), tuning_(tuning) {}

    void build() {
        game::buildMusicManager(engine_);
        game::buildSoundManager(engine_);
        GameObject& managers = engine_.createObject("Game Managers");
        // Set before buildCanvas(), whose steps store the scene's parts in it.
        manager_ = &managers.addComponent<game::InteractionManager>();
        manager_->playerTemplate = tuning_.playerTemplate;
        buildCanvas();
        GameObject& front = engine_.createObject("FrontCanvas");
        // A high sorting order, so that the fade lies over the main canvas, which keeps the
        // default order.
        front.addComponent<engine::Canvas>().sortingOrder = 100;
        buildScreenFade(engine_, managers, front, tuning_.customTransitionTime);
    }

private:
    void buildCanvas();
    void buildTitle(GameObject& canvas);
    void buildMenu(GameObject& canvas);
    void buildSettingWindow(GameObject& canvas);
    void volumeRow(GameObject& rows, const std::string& name, float y, engine::Slider*& level,
                   engine::Text*& value, void (game::SettingsMenu::*change)(int));
    void buildCalibration(GameObject& window);

    engine::Engine& engine_;
    // Declared before w_, which is constructed from it: members are initialised in declaration
    // order.
    UiBuilder ui_;
    TitleWidgets w_;
    // A reference to the caller's tuning, which has to last as long as the Builder.
    const TitleTuning& tuning_;
    game::InteractionManager* manager_ = nullptr;
    game::SettingsMenu* settings_ = nullptr;
};

void Builder::buildCanvas() {
    GameObject& canvas = engine_.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    ui_.sprite("Background", &canvas, {}, {1080.0f, 1920.0f}, "TitleSky", Color::white());

    // The reveal's lights: a spotlight from above and the warm light the emblem is lit by.
    engine::Sprite& spot = ui_.sprite("Spot Light", &canvas, {0.0f, 210.0f}, {1080.0f, 1500.0f},
                                      "TitleSpotLight", Color::white());
    auto& sway = spot.gameObject().addComponent<Breathing>();
    sway.widget = &spot;
    sway.period = 4.0f;
    sway.lowAlpha = 0.7f;
    manager_->spotLight = &spot.gameObject();
    GameObject& fake = ui_.node("Fake Light", &canvas, {0.0f, 0.0f});
    ui_.sprite("Floor", &fake, {0.0f, -620.0f}, {1080.0f, 500.0f}, "TitleFloor", Color::white());
    engine::Sprite& halo =
        ui_.sprite("Halo", &fake, {0.0f, 680.0f}, {1100.0f, 1100.0f}, "TitleHalo", Color::white());
    // A period of 3 against the spotlight's 4: the two pulse out of step and repeat together after
    // 12.
    auto& glow = halo.gameObject().addComponent<Breathing>();
    glow.widget = &halo;
    glow.period = 3.0f;
    glow.lowAlpha = 0.6f;
    manager_->fakeLight = &fake;

    buildTitle(canvas);

    // The title bot looks for this object by its name to tell whether the first tap is still due,
    // so a rename has to reach the bot too.
    engine::Text& hint = w_.label("Tap To Start", &canvas, {0.0f, -560.0f}, {900.0f, 90.0f}, "TAP TO START",
                                  60.0f, TitleWidgets::kCream);
    auto& breathe = hint.gameObject().addComponent<Breathing>();
    breathe.widget = &hint;
    breathe.period = 1.6f;
    manager_->tapToStartText = &hint.gameObject();

    buildMenu(canvas);
    buildSettingWindow(canvas);

    w_.label("Version", &canvas, {0.0f, -905.0f}, {1000.0f, 50.0f},
             std::string("version ") + DOWNBEAT_VERSION, 32.0f, TitleWidgets::kDim);
}

// The parts hang from one node, so moving the node moves them together: with the node at its quiet
// height of 150, the emblem at -20 stands at 130 on the canvas.
void Builder::buildTitle(GameObject& canvas) {
    GameObject& title = ui_.node("Title", &canvas, kTitleQuietPosition);
    ui_.sprite("Emblem", &title, {0.0f, -20.0f}, {520.0f, 358.0f}, "TitleEmblem", Color::white());
    engine::Text& name = w_.label("Game Name", &title, {0.0f, -265.0f}, {1060.0f, 190.0f}, "DOWNBEAT", 150.0f,
                                  TitleWidgets::kGold);
    name.outlineColor = {0.16f, 0.05f, 0.2f, 1.0f};
    name.outlineDistance = {8.0f, 8.0f};
    ui_.sprite("Ribbon", &title, {0.0f, -405.0f}, {820.0f, 130.0f}, "TitleRibbon", Color::white());
    w_.label("Subtitle", &title, {0.0f, -398.0f}, {640.0f, 70.0f}, "THE LOST REFRAIN", 48.0f,
             TitleWidgets::kCream);
    manager_->title = &title;
}

void Builder::buildMenu(GameObject& canvas) {
    GameObject& menu = ui_.node("Options", &canvas, {0.0f, -250.0f});
    // Copied into a local so the callbacks capture the component's pointer; capturing this would
    // leave them with a Builder that no longer exists when a button is pressed.
    game::InteractionManager* m = manager_;
    // The title bot presses New Game and Continue by these names. Both pass their action bare,
    // without clicked(), so the button sound is not started from here as it is for Settings and
    // Credits.
    w_.menuButton("New Game", &menu, {0.0f, 330.0f}, "NEW GAME", TitleWidgets::Look::Primary,
                  [m] { m->newGameTrasition(); });
    w_.menuButton("Continue", &menu, {0.0f, 130.0f}, "CONTINUE", TitleWidgets::Look::Secondary,
                  [m] { m->continueTransition(); });
    w_.menuButton("Settings", &menu, {0.0f, -70.0f}, "SETTINGS", TitleWidgets::Look::Secondary,
                  w_.clicked([m] { m->openSettingWindow(); }));
    w_.menuButton("Credits", &menu, {0.0f, -270.0f}, "CREDITS", TitleWidgets::Look::Secondary,
                  w_.clicked([m] { m->goToCreditScreen(); }));
    manager_->options = &menu;
}

// window() returns the window switched off. The rows and the calibration panel are separate
// children of it, so one can be hidden while the other shows.
void Builder::buildSettingWindow(GameObject& canvas) {
    GameObject& window = w_.window("Setting Window", &canvas, {0.0f, -300.0f}, {960.0f, 1180.0f}, "SETTINGS");
    settings_ = &window.addComponent<game::SettingsMenu>();
    // Under the line beneath the window's title.
    GameObject& rows = ui_.node("Rows", &window);
    // A row takes 100 units above and below its centre: the label spans 40 to 100 over it, the
    // keys 100 under it to 40 over it. Music at 270 therefore ends at 170, where Effects at 70
    // begins.
    volumeRow(rows, "Music", 270.0f, settings_->musicLevel, settings_->musicValue,
              &game::SettingsMenu::ChangeMusicVolume);
    volumeRow(rows, "Effects", 70.0f, settings_->effectsLevel, settings_->effectsValue,
              &game::SettingsMenu::ChangeEffectsVolume);

    // The audio offset: the value between its keys, and the calibration under it.
    GameObject& offset = ui_.node("Audio Offset", &rows, {0.0f, -130.0f});
    w_.label("Label", &offset, {-200.0f, 70.0f}, {420.0f, 60.0f}, "AUDIO OFFSET", 40.0f, TitleWidgets::kCream,
             engine::Text::Align::Left);
    game::SettingsMenu* s = settings_;
    w_.roundKey("Down", &offset, {-330.0f, -30.0f}, kMinus, w_.clicked([s] { s->ChangeAudioOffset(-1); }));
    settings_->offsetValue =
        &w_.label("Value", &offset, {0.0f, -30.0f}, {460.0f, 90.0f}, "0 ms", 64.0f, TitleWidgets::kGold);
    w_.roundKey("Up", &offset, {330.0f, -30.0f}, "+", w_.clicked([s] { s->ChangeAudioOffset(1); }));
    // Fits under the offset row, which ends at -230: 112 high around -295, the button spans -239
    // to -351, and the note below it -356 to -400.
    w_.menuButton("Calibrate", &rows, {0.0f, -295.0f}, "CALIBRATE", TitleWidgets::Look::Secondary,
                  w_.clicked([s] { s->StartCalibration(); }), kWindowButtonSize);
    settings_->note =
        &w_.label("Note", &rows, {0.0f, -378.0f}, {860.0f, 44.0f}, "", 32.0f, TitleWidgets::kDim);
    settings_->rows = &rows;

    // Needs settings_, which it links to the calibration and gives the panel.
    buildCalibration(window);

    game::InteractionManager* m = manager_;
    // Inside the window's rim, under the last row.
    w_.menuButton("Close", &window, {0.0f, -468.0f}, "CLOSE", TitleWidgets::Look::Primary,
                  w_.clicked([m] { m->closeSettingWindow(); }), kWindowButtonSize);
    manager_->settingWindow = &window;
}

// Builds one row and hands its bar and value text back through level and value, which refer to
// pointers inside the SettingsMenu. change is the member function both keys call, with -1 for down
// and 1 for up.
void Builder::volumeRow(GameObject& rows, const std::string& name, float y, engine::Slider*& level,
                        engine::Text*& value, void (game::SettingsMenu::*change)(int)) {
    GameObject& row = ui_.node(name, &rows, {0.0f, y});
    std::string label = name;
    // The cast matters: toupper() is undefined for a negative char.
    for (char& c : label)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    w_.label("Label", &row, {-200.0f, 70.0f}, {420.0f, 60.0f}, label, 40.0f, TitleWidgets::kCream,
             engine::Text::Align::Left);
    value = &w_.label("Value", &row, {300.0f, 70.0f}, {200.0f, 60.0f}, "", 40.0f, TitleWidgets::kGold,
                      engine::Text::Align::Right);
    game::SettingsMenu* s = settings_;
    // s and change are captured by value, since this call's locals are gone by the time a key is
    // pressed.
    w_.roundKey("Down", &row, {-330.0f, -30.0f}, kMinus, w_.clicked([s, change] { (s->*change)(-1); }));
    level =
        &ui_.bar("Level", &row, {0.0f, -30.0f}, {440.0f, 44.0f}, UiBuilder::kBarTrough, TitleWidgets::kGold);
    w_.roundKey("Up", &row, {330.0f, -30.0f}, "+", w_.clicked([s, change] { (s->*change)(1); }));
}

void Builder::buildCalibration(GameObject& window) {
    GameObject& panel = ui_.node("Calibration", &window);
    engine::Text& prompt =
        w_.label("Prompt", &panel, {0.0f, 300.0f}, {860.0f, 70.0f}, "", 44.0f, TitleWidgets::kCream);
    // The pad the player taps: big enough to hit without looking.
    engine::Sprite& pad =
        ui_.sprite("Tap Pad", &panel, {0.0f, 20.0f}, {440.0f, 440.0f}, "RoundKey", TitleWidgets::kGold);
    // A plain sprite and not a button, so taking taps is switched on here.
    pad.raycastTarget = true;
    w_.label("Tap", &pad.gameObject(), {0.0f, 10.0f}, {300.0f, 140.0f}, "TAP", 110.0f, TitleWidgets::kCream);
    // Sits on the pad itself, the object that takes the taps.
    auto& calibration = pad.gameObject().addComponent<game::OffsetCalibration>();
    calibration.prompt = &prompt;
    calibration.tapCount =
        &w_.label("Tap Count", &panel, {0.0f, -260.0f}, {860.0f, 70.0f}, "", 48.0f, TitleWidgets::kGold);
    // The link runs both ways: the calibration knows the menu, and below the menu gets the
    // calibration and its panel.
    calibration.menu = settings_;
    w_.label("Hint", &panel, {0.0f, -335.0f}, {860.0f, 50.0f}, "Listen, and tap with the beat you hear",
             32.0f, TitleWidgets::kDim);
    // Hidden on its own, apart from the window, so opening the window shows the rows without the
    // calibration.
    panel.setActive(false);
    settings_->calibrationPanel = &panel;
    settings_->calibration = &calibration;
}

} // namespace

// The tuning is a named local because the Builder refers to it throughout build(); the Builder
// ends with its statement, while the objects it made stay in the engine.
void buildTitleScreen(engine::Engine& engine) {
    const TitleTuning tuning = TitleTuning::load(engine);
    Builder(engine, tuning).build();
}

} // namespace scenes
