// The safe-area fit: a stretched panel's bottom, left and right edges on the safe area's, in
// canvas units on a scaled canvas, the top left alone, offsets the scene gave added, and a refit
// after a resize that starts again from those.
#include "layout/safe_area_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/builders.h"
#include "engine/ui/screen.h"
#include "engine/ui/testing/ui_scene.h"

namespace pianino {
namespace {

using engine::Point;
using engine::Rect;

class SafeAreaLayoutTest : public ::testing::Test {
 protected:
  // A canvas 1080 units high on a screen of `width` x `height` pixels, with a panel stretched
  // over it inset by the given offsets.
  void Start(int width, int height, Rect safe, Point offsetMin = {}, Point offsetMax = {}) {
    scene.ui.Resize(width, height);
    engine::Screen::SetSafeArea(safe);
    canvas = engine::ui::MakeCanvas("Canvas", {1920, 1080}, 1.0f);
    panel = engine::ui::MakeRect("offer", *canvas);
    panel->SetAnchors({0, 0}, {1, 1}, offsetMin, offsetMax);
    engine::SceneObject* holder = engine::SceneObject::Create("safe_area", &canvas->node());
    holder->SetActiveOwn(false);
    fit = holder->AddComponent<SafeAreaLayout>();
    fit->canvas = static_cast<engine::UiRect*>(&canvas->node());
    fit->offer = panel;
    holder->SetActiveOwn(true);
    scene.engine.Tick();
  }

  engine::testing::UiScene scene;
  engine::SceneObject* canvas = nullptr;
  engine::UiRect* panel = nullptr;
  SafeAreaLayout* fit = nullptr;
};

TEST_F(SafeAreaLayoutTest, AStretchedPanelsEdgesLieOnTheSafeAreas) {
  // A 2340x1080 phone, a notch of 132 pixels on the left, 60 on the right, 63 at the bottom
  // (the origin is the lower-left corner); a canvas of one unit per pixel.
  Start(2340, 1080, {132, 63, 2148, 1017});
  EXPECT_EQ(panel->offsetMin(), (Point{132, 63}));
  EXPECT_EQ(panel->offsetMax(), (Point{-60, 0})) << "the top is left alone";
  const Rect onScreen = panel->screenRect();
  EXPECT_FLOAT_EQ(onScreen.x, 132);
  EXPECT_FLOAT_EQ(onScreen.xMax(), 2280);
  EXPECT_FLOAT_EQ(onScreen.yMax(), 1080 - 63) << "screen pixels run downwards";
  EXPECT_FLOAT_EQ(onScreen.y, 0);
}

TEST_F(SafeAreaLayoutTest, MarginsAreInCanvasUnitsOnAScaledCanvas) {
  // 2160 pixels high: two pixels a unit.
  Start(4680, 2160, {264, 126, 4296, 2034});
  EXPECT_EQ(panel->offsetMin(), (Point{132, 63}));
  EXPECT_EQ(panel->offsetMax(), (Point{-60, 0}));
  EXPECT_FLOAT_EQ(panel->screenRect().x, 264);
}

TEST_F(SafeAreaLayoutTest, TheScenesOffsetsAreAddedAndTheRightOnesSignTurned) {
  Start(2340, 1080, {132, 63, 2148, 1017}, {10, 20}, {-30, -40});
  EXPECT_EQ(panel->offsetMin(), (Point{142, 83}));
  // -(60 + -30): the right edge's own offset counts against its margin.
  EXPECT_EQ(panel->offsetMax(), (Point{-30, -40}));
}

TEST_F(SafeAreaLayoutTest, ARefitStartsAgainFromTheScenesOffsets) {
  Start(2340, 1080, {132, 63, 2148, 1017}, {10, 20}, {0, -40});
  fit->Refit();
  EXPECT_EQ(panel->offsetMin(), (Point{142, 83})) << "not added twice";

  scene.ui.Resize(1920, 1080);  // the whole screen is safe again
  fit->Refit();
  EXPECT_EQ(panel->offsetMin(), (Point{10, 20}));
  EXPECT_EQ(panel->offsetMax(), (Point{0, -40}));
}

}  // namespace
}  // namespace pianino
