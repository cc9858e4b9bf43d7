// Fading views: eight steps of 0.13 a frame from one end to the other, pointers taken only once
// shown, a reversal that goes on from the opacity reached, and the spinning view's turn.
#include "layout/abstract_renderer_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/builders.h"
#include "engine/ui/testing/ui_scene.h"
#include "layout/sample_rotation.h"

namespace pianino {
namespace {

class FadeTest : public ::testing::Test {
 protected:
  FadeTest() {
    view = engine::ui::MakeRect("ai_info", *scene.canvas)
               ->sceneObject()
               .AddComponent<AbstractRendererView>();
  }
  // The opacity after each of `frames` frames.
  std::vector<float> Frames(int frames) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
      scene.engine.Tick();
      seen.push_back(view->fadeGroup->alpha());
    }
    return seen;
  }
  static void ExpectNear(const std::vector<float>& seen, const std::vector<float>& expected) {
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5) << i;
  }

  engine::testing::UiScene scene;
  AbstractRendererView* view = nullptr;
};

TEST_F(FadeTest, AHiddenViewFadesInOverEightFramesAndTakesPointersOnlyThen) {
  ASSERT_TRUE(view->fadeGroup);  // made when the view woke
  view->fadeGroup->SetAlpha(0);
  view->fadeGroup->blocksPointers = false;

  view->ShowView();  // the first step is taken at once
  EXPECT_NEAR(view->fadeGroup->alpha(), 0.13f, 1e-5);
  ExpectNear(Frames(7), {0.26f, 0.39f, 0.52f, 0.65f, 0.78f, 0.91f, 1.0f});
  EXPECT_FALSE(view->fadeGroup->blocksPointers);
  Frames(1);
  EXPECT_TRUE(view->fadeGroup->blocksPointers);

  view->CloseView();
  Frames(8);
  EXPECT_EQ(view->fadeGroup->alpha(), 0.0f);
  EXPECT_FALSE(view->fadeGroup->blocksPointers);
}

TEST_F(FadeTest, ShowingAHalfFadedOutViewFadesItInFromWhereItIs) {
  view->SetVisible(false);
  Frames(3);  // 1 - 4 steps
  ASSERT_NEAR(view->fadeGroup->alpha(), 0.48f, 1e-5);

  view->SetVisible(true);
  EXPECT_NEAR(view->fadeGroup->alpha(), 0.61f, 1e-5);
  // No step back down: the fade-out has stopped.
  ExpectNear(Frames(4), {0.74f, 0.87f, 1.0f, 1.0f});
  EXPECT_TRUE(view->fadeGroup->blocksPointers);
}

TEST(SampleRotationTest, TurnsByItsSpeedTimesTheFrameTimeAndFades) {
  engine::testing::UiScene scene;
  engine::UiRect* mark = engine::ui::MakeRect("rec_spinner", *scene.canvas);
  auto* spin = mark->sceneObject().AddComponent<SampleRotation>();
  spin->vectorRotation = {0, 0, -180};                           // half a turn a second, clockwise
  for (int frame = 0; frame < 30; ++frame) scene.engine.Tick();  // half a second
  EXPECT_NEAR(mark->rotation, -90.0f, 1e-3);
  for (int frame = 0; frame < 90; ++frame) scene.engine.Tick();
  EXPECT_NEAR(mark->rotation, -0.0f, 1e-3);  // a whole turn, kept within one

  spin->CloseView();
  for (int frame = 0; frame < 8; ++frame) scene.engine.Tick();
  EXPECT_EQ(spin->fadeGroup->alpha(), 0.0f);
}

}  // namespace
}  // namespace pianino
