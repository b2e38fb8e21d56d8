#include "world/TransitionFade.h"

#include "battle/BattleScene.h"

namespace battletest {
namespace {

TEST(TransitionFade, TheSceneFadesInWhenItStartsAndOutWhenAChangeBegins) {
    BattleScene s;
    // A change was in progress, from a scene whose fade took 3 s.
    s.state().transitionFade = {false, 3.0f};
    s.load();
    engine::GameObject& layer = *s.object("FrontCanvas").child(0);
    s.run.runFrames(1);
    EXPECT_TRUE(s.state().transitionFade.fadeIn);
    // Changes from this scene wait its own fade.
    EXPECT_EQ(s.state().transitionFade.transitionWaitTime, 0.5f);
    ASSERT_TRUE(layer.activeSelf());
    auto& animation = *layer.getComponent<engine::Animator>();
    auto& image = *layer.getComponent<engine::Image>();
    s.run.runFrames(2);
    EXPECT_EQ(animation.currentState(), "Clearing");
    s.run.runSeconds(1.1);
    EXPECT_EQ(image.color.a, 0.0f);

    game::TransitionFade::FadeOut(s.engine());
    EXPECT_FALSE(s.state().transitionFade.fadeIn);
    s.run.runFrames(2);
    EXPECT_EQ(animation.currentState(), "Covering");
    s.run.runSeconds(1.1);
    EXPECT_EQ(image.color.a, 1.0f);
}

} // namespace
} // namespace battletest
