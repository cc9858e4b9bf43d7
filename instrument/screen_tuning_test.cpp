// Screen tuning: the keyboard area that shrinks only on screens both wider than 2100 and taller
// than 1000 pixels, and labels sized by the screen's height whatever the canvas's scale.
#include <gtest/gtest.h>

#include "engine/ui/builders.h"
#include "engine/ui/screen_scaler.h"
#include "engine/ui/testing/ui_scene.h"
#include "instrument/correct_help.h"
#include "instrument/font_height_controller.h"

namespace pianino {
namespace {

using engine::Vector3;

TEST(CorrectHelpTest, OnlyScreensWiderThan2100AndTallerThan1000GetTheSmallerKeyboard) {
  struct Case {
    int width, height;
    bool smaller;
  };
  const Case cases[] = {
      {2100, 1200, false},  // as wide as the limit: not wider
      {2101, 1000, false},  // as tall as the limit: not taller
      {2101, 1001, true},  {2560, 1600, true}, {1920, 1080, false}, {1280, 720, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    engine::testing::UiScene scene;
    scene.ui.Resize(c.width, c.height);
    engine::UiRect* piano = engine::ui::MakeRect("keyboard_area", *scene.canvas);
    engine::UiRect* panels = engine::ui::MakeRect("panel_area", *scene.canvas);
    // The fields are set before the component wakes, as a scene's are.
    engine::SceneObject* holder = engine::SceneObject::Create("correct_help");
    holder->SetActive(false);
    auto* help = holder->AddComponent<CorrectHelp>();
    help->PianoPanel = piano;
    help->upheadpanels = panels;
    holder->SetActive(true);
    EXPECT_EQ(piano->localScale, c.smaller ? (Vector3{0.9f, 0.9f, 0.9f}) : (Vector3{1, 1, 1}));
    EXPECT_EQ(panels->localScale, c.smaller ? (Vector3{0.95f, 1, 1}) : (Vector3{1, 1, 1}));
  }
}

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
      scaler->matchWidthOrHeight = 1;
    }
    engine::SceneObject* holder = engine::SceneObject::Create("title", &scene.canvas->transform());
    holder->SetActive(false);
    holder->AddComponent<engine::UiRect>();
    auto* label = holder->AddComponent<engine::Text>();
    holder->AddComponent<FontHeightController>()->percentOfHeight = c.percent;
    holder->SetActive(true);
    EXPECT_EQ(label->fontSize, c.fontSize);
  }
}

}  // namespace
}  // namespace pianino
