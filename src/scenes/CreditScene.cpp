#include "scenes/CreditScene.h"

#include "engine/Engine.h"
#include "scenes/EdgeFade.h"
#include "scenes/RhythmStageBuilder.h"
#include "scenes/ScreenFade.h"
#include "scenes/TitleTuning.h"
#include "scenes/TitleWidgets.h"
#include "scenes/UiBuilder.h"
#include "world/Credit.h"
#include "world/CreditScreenInteractionManager.h"

#include <sstream>

namespace scenes {

namespace {
constexpr float kLineHeight = 64.0f;
constexpr float kFontSize = 44.0f;
} // namespace

void buildCreditScreen(engine::Engine& engine) {
    const TitleTuning tuning = TitleTuning::load(engine);
    UiBuilder ui(engine);
    TitleWidgets w(ui);
    game::buildMusicManager(engine);
    engine::GameObject& managers = engine.createObject("Game Managers");
    auto& back = managers.addComponent<game::CreditScreenInteractionManager>();

    engine::GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    ui.sprite("Background", &canvas, {}, {1080.0f, 1920.0f}, "TitleSky", engine::Color::white());
    ui.sprite("Halo", &canvas, {0.0f, 0.0f}, {1100.0f, 1100.0f}, "TitleHalo", {1.0f, 1.0f, 1.0f, 0.35f});

    // The credits start just under the band they fade in above and roll up, one text per line: the
    // first line rises at once instead of after seconds of empty sky.
    engine::GameObject& credits = ui.node("Credits", &canvas, {0.0f, -760.0f});
    credits.addComponent<game::Credit>().creditSpeed = tuning.creditSpeed;
    const std::string* text = engine.resources().text(tuning.creditsText);
    std::istringstream lines(text ? *text : std::string("DOWNBEAT"));
    std::string line;
    auto& fade = credits.addComponent<EdgeFade>();
    fade.top = 720.0f; // gone before the moon, where white lines would not read
    for (int i = 0; std::getline(lines, line); ++i)
        fade.texts.push_back(&w.label("Line " + std::to_string(i), &credits,
                                      {0.0f, -kLineHeight * static_cast<float>(i)}, {1000.0f, kLineHeight},
                                      line, kFontSize, TitleWidgets::kCream));

    w.menuButton("Back", &canvas, {0.0f, -820.0f}, "BACK", TitleWidgets::Look::Primary,
                 [&back] { back.backToTitle(); }, {480.0f, 140.0f});

    engine::GameObject& front = engine.createObject("FrontCanvas");
    front.addComponent<engine::Canvas>().sortingOrder = 100;
    buildScreenFade(engine, managers, front, tuning.customTransitionTime);
}

} // namespace scenes
