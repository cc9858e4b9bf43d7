// Screen tuning: the keyboard area that shrinks only on screens both wider than 2100 and taller
// than 1000 pixels.
#include <gtest/gtest.h>

#include "engine/ui/builders.h"
#include "engine/ui/testing/ui_scene.h"
#include "instrument/correct_help.h"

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
    holder->SetActiveOwn(false);
    auto* help = holder->AddComponent<CorrectHelp>();
    help->PianoPanel = piano;
    help->upheadpanels = panels;
    holder->SetActiveOwn(true);
    EXPECT_EQ(piano->localScale, c.smaller ? (Vector3{0.9f, 0.9f, 0.9f}) : (Vector3{1, 1, 1}));
    EXPECT_EQ(panels->localScale, c.smaller ? (Vector3{0.95f, 1, 1}) : (Vector3{1, 1, 1}));
  }
}

}  // namespace
}  // namespace pianino
