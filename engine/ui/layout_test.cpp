/*
 * Checks layout results as exact rectangles: the scale factor for a screen size, placement by
 * anchors, pivot and scale, a resized screen, and the stacking of rows. The placement tests build
 * a scene of their own, so a resize or a changed scaler in one does not carry over to another's
 * canvas.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/screen_scaler.h"
#include "engine/ui/testing/ui_scene.h"

namespace engine {
namespace {

TEST(ScreenScalerTest, MatchesWidthHeightOrTheirLogarithmicBlend) {
  struct Case {
    float width, height, match, expected;
  };
  const Case cases[] = {
      {1920, 1080, 0.0f, 1.0f},     // the reference itself
      {3840, 2160, 0.5f, 2.0f},     // twice as large either way
      {960, 1080, 0.0f, 0.5f},      // follows the width only
      {960, 1080, 1.0f, 1.0f},      // follows the height only
      {3840, 540, 0.5f, 1.0f},      // twice as wide, half as high: the blend cancels out
      {2340, 1080, 0.5f, 1.1040f},  // a long phone: sqrt(2340/1920)
      {1024, 768, 1.0f, 0.7111f},
  };
  ScreenScaler scaler;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
    scaler.heightWeight = c.match;
    // For 2340x1080 at 0.5 the height ratio is 1, which leaves the root of 1.21875, about 1.1040;
    // the tolerance covers such rounding.
    EXPECT_NEAR(scaler.ScaleFactorFor({c.width, c.height}), c.expected, 1e-3);
  }
}

TEST(UiRectTest, PlacesChildrenByAnchorsPivotAndScale) {
  testing::UiScene scene;
  auto* scaler = scene.canvas->AddComponent<ScreenScaler>();
  scaler->referenceResolution = {960, 540};  // two pixels per canvas unit on 1920x1080

  SceneObject* panel = SceneObject::Create("panel", &scene.canvas->node());
  auto* rect = panel->AddComponent<UiRect>();
  rect->SetAnchors({0, 0}, {1, 0.5f}, {10, 20}, {-10, 0});  // lower half, inset
  // The canvas is 960x540 units, so its lower half is 960x270; the insets leave 940x250, measured
  // here from the centre pivot. On the screen everything doubles, and the top edge lies at 540.
  EXPECT_EQ(rect->rect(), (Rect{-470, -125, 940, 250}));
  EXPECT_EQ(rect->screenRect(), (Rect{20, 540, 1880, 500}));

  rect->localScale = {0.5f, 0.5f, 1};  // about the centre pivot
  // The centre stays at (960, 790) while both sides halve, so the left edge is 960 - 470 = 490 and
  // the top 790 - 125 = 665.
  EXPECT_EQ(rect->screenRect(), (Rect{490, 665, 940, 250}));

  rect->localScale = {1, 1, 1};
  rect->SetOffsetMin({0, 0});
  EXPECT_EQ(rect->offsetMax(), (Point{-10, 0}));
  EXPECT_EQ(rect->screenRect(), (Rect{0, 540, 1900, 540}));
}

TEST(UiRectTest, ScreenSizeAndSafeAreaReachTheLayout) {
  testing::UiScene scene;
  scene.ui.Resize(800, 600);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 800, 600}));
  SceneObject* full = SceneObject::Create("full", &scene.canvas->node());
  full->AddComponent<UiRect>()->Stretch();
  EXPECT_EQ(static_cast<UiRect&>(full->node()).screenRect(), (Rect{0, 0, 800, 600}));
}

TEST(VerticalLayoutGroupTest, StacksActiveRowsAndFitsTheContent) {
  testing::UiScene scene;
  SceneObject* list = SceneObject::Create("list", &scene.canvas->node());
  auto* rect = list->AddComponent<UiRect>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->size = {0, 0};
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->paddingTop = 5;
  for (const char* name : {"a", "hidden", "b"}) {
    SceneObject* row = SceneObject::Create(name, &list->node());
    row->AddComponent<UiRect>()->size = {0, 100};
  }
  list->node().Find("hidden")->sceneObject().SetActiveOwn(false);
  const Rect b = static_cast<UiRect*>(list->node().Find("b"))->screenRect();
  // The hidden row takes neither height nor spacing: 5 of padding, 100 for the first row and 10 of
  // spacing put this one at 115.
  EXPECT_EQ(b, (Rect{0, 115, 1920, 100}));
  EXPECT_EQ(rect->rect().height, 215);
}

}  // namespace
}  // namespace engine
