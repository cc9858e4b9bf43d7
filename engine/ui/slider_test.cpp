/*
 * Presses and moves a pointer over the track and checks the slider's value, the changes it tells
 * and the anchors of its fill and handle. The track maps 125 units to 400 pixels, so one pixel is
 * worth 0.3125 before rounding. Each test starts at 100 with an empty list of changes.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/testing/ui_scene.h"

namespace engine {
namespace {

// A 400-pixel track from x = 100 holding 25..150 in steps of 5, with a fill and a handle.
class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* track = scene.Box("track", 100, 100, 400, 40);
    slider = track->AddComponent<Slider>();
    slider->minValue = 25;
    slider->maxValue = 150;
    slider->step = 5;
    slider->fillRect = scene.Box("fill", 100, 100, 10, 40, track)->GetComponent<UiRect>();
    slider->handleRect = scene.Box("handle", 100, 100, 20, 40, track)->GetComponent<UiRect>();
    slider->SetValue(100);
    // Added after SetValue(100), so the starting value is not among the recorded changes.
    slider->onValueChanged.Add([this](float value) { changes.push_back(value); });
  }

  void PressAt(float x) { scene.ui.pointers().PressPointer(0, {x, 120}); }

  testing::UiScene scene;
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, APressJumpsToItsPlaceRoundedToTheStep) {
  // At x = 300 the raw value is 25 + 200 / 400 * 125 = 87.5, halfway between two steps, and rounds
  // up to 90. 499 gives 149.69, so 150 is reached a pixel before the end.
  struct Case {
    float x;
    float value;
  } cases[] = {
      {100, 25}, {300, 90}, {148, 40}, {499, 150}, {101, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    PressAt(c.x);
    scene.ui.pointers().ReleasePointer(0);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
  }
}

TEST_F(SliderTest, DraggingFollowsThePointerClampedToTheEndsAndTellsEachChangeOnce) {
  PressAt(300);                                    // 90
  scene.ui.pointers().MovePointer(0, {400, 120});  // 121.25 -> 120
  scene.ui.pointers().MovePointer(0, {401, 120});  // still 120
  scene.ui.pointers().MovePointer(0, {900, 300});  // past the right end, off the track
  scene.ui.pointers().MovePointer(0, {-50, 120});  // past the left end
  scene.ui.pointers().ReleasePointer(0);
  // One press and four moves leave four entries, because the move to 401 lands on 120 again and a
  // value that stays the same is not told.
  EXPECT_EQ(changes, (std::vector<float>{90, 120, 150, 25}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  // (75 - 25) / 125 = 0.4.
  slider->SetValue(75);  // 40% of the way
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.4f);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.4f);
}

TEST_F(SliderTest, ASliderNotInteractableIgnoresPointersButNotCode) {
  slider->interactable = false;
  PressAt(100);
  scene.ui.pointers().ReleasePointer(0);
  EXPECT_FLOAT_EQ(slider->value(), 100);
  slider->SetValue(30);
  EXPECT_EQ(changes, (std::vector<float>{30}));
}

}  // namespace
}  // namespace engine
