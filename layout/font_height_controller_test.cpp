// Labels sized by the screen's height whatever the canvas's scale.
#include "layout/font_height_controller.h"

#include <gtest/gtest.h>

#include "engine/ui/screen_scaler.h"
#include "engine/ui/testing/ui_scene.h"

namespace pianino {
namespace {

TEST(FontHeightControllerTest, SizesTheLabelByThePercentageOfTheScreenHeight) {
  struct Case {
    int height;
    float percent;
    float referenceHeight;  // of a height-matched canvas; 0 for one pixel per unit
    int fontSize;           // canvas units
  };
  const Case cases[] = {
      {1080, 5, 0, 54},
      {1080, 3.3f, 0, 35},  // 35.64: the integer part
      {720, 5, 0, 36},
      // 36 pixels on a canvas of 2/3 pixel per unit: 54 units, which the canvas draws as 36.
      {720, 5, 1080, 54},
      {1600, 5, 1080, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << " px, " << c.percent << " %");
    engine::testing::UiScene scene;
    scene.ui.Resize(c.height * 16 / 9, c.height);
    if (c.referenceHeight > 0) {
      auto* scaler = scene.canvas->AddComponent<engine::ScreenScaler>();
      scaler->referenceResolution = {1920, c.referenceHeight};
      scaler->heightWeight = 1;
    }
    engine::SceneObject* holder = engine::SceneObject::Create("title", &scene.canvas->node());
    holder->SetActiveOwn(false);
    holder->AddComponent<engine::UiRect>();
    auto* label = holder->AddComponent<engine::Text>();
    holder->AddComponent<FontHeightController>()->percentOfHeight = c.percent;
    holder->SetActiveOwn(true);
    EXPECT_EQ(label->fontSize, c.fontSize);
  }
}

}  // namespace
}  // namespace pianino
