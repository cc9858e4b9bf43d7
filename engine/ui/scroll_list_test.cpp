/*
 * Scrolls a list of clickable rows by code, wheel and drag, and checks the offset against its
 * limits. The pointer tests go through the scene's router, so they also cover clicks cancelled by
 * a drag and rows hidden by the clip area.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/clip_area.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/testing/ui_scene.h"

namespace engine {
namespace {

// A 500-unit-high viewport over 20 rows of 100 units: 1500 units to scroll.
class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* view = scene.Box("view", 0, 0, 400, 500);
    view->AddComponent<ClipArea>();
    list = view->AddComponent<ScrollList>();
    SceneObject* content = SceneObject::Create("content", &view->node());
    auto* rect = content->AddComponent<UiRect>();
    // Both anchors lie on the viewport's top edge and the pivot is at the content's top, so the
    // content is as wide as the viewport and grows downwards as rows are added.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    content->AddComponent<VerticalLayoutGroup>();
    list->content = rect;
    for (int i = 0; i < 20; ++i) {
      SceneObject* row = SceneObject::Create("row_" + std::to_string(i), &content->node());
      row->AddComponent<UiRect>()->size = {0, 100};
      row->AddComponent<Image>();
      Button::On(*row).onClick.Add([this, i] { clicked = i; });
    }
  }

  testing::UiScene scene;
  ScrollList* list = nullptr;
  int clicked = -1;
};

TEST_F(ScrollRectTest, ScrollingStopsAtTheFirstAndLastRows) {
  struct Case {
    float by, expected;
  };
  // The steps add up on one list: 0, 700, then 5700 cut to 1500, then 1300, then 0.
  const Case cases[] = {{-50, 0}, {700, 700}, {5000, 1500}, {-200, 1300}, {-9000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by);
    list->ScrollBy(c.by);
    EXPECT_EQ(list->scrollOffset(), c.expected);
  }
  list->SetVerticalPosition(0);
  EXPECT_EQ(list->scrollOffset(), 1500);
}

TEST_F(ScrollRectTest, WheelAndDragScrollAndADragIsNoClick) {
  scene.ui.pointers().Scroll(0, {200, 250}, {0, -3});  // three steps down
  EXPECT_EQ(list->scrollOffset(), 3 * list->scrollSensitivity);
  scene.ui.pointers().Scroll(0, {200, 250}, {0, 10});
  EXPECT_EQ(list->scrollOffset(), 0);

  PointerRouter& router = scene.ui.pointers();
  router.PressPointer(0, {200, 450});  // on row 4
  // Far beyond the router's drag threshold, so the press passes from the row's button to the list.
  router.MovePointer(0, {200, 300});   // dragged up by 150 pixels
  router.ReleasePointer(0);
  EXPECT_EQ(list->scrollOffset(), 150);
  // Still the starting value: no row was clicked.
  EXPECT_EQ(clicked, -1);

  // Row 4 followed the finger up to 300; row 3 now lies at 150. Rows scrolled out are masked.
  router.PressPointer(0, {200, 150});
  router.ReleasePointer(0);
  EXPECT_EQ(clicked, 3);
  // Scrolled by 150, content lies at this height, but the viewport ends at 500.
  EXPECT_EQ(router.HitTest({200, 520}), nullptr);
}

TEST_F(ScrollRectTest, AListThatShrinksStaysWithinItsRows) {
  list->ScrollBy(1500);
  for (int i = 5; i < 20; ++i) list->content->node().GetChild(i)->sceneObject().SetActiveOwn(false);
  // The list corrects its offset in Update, so a tick must run before the check.
  scene.engine.Tick();
  EXPECT_EQ(list->scrollOffset(), 0);  // five rows fit the viewport
}

}  // namespace
}  // namespace engine
