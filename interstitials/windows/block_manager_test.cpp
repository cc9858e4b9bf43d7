/*
 * Checks the overlay's timing from a static call through the manager to a view's object. Each test
 * starts with one enabled manager and adds views as it needs them, then runs frames and looks at
 * the overlay's own active flag.
 */
#include "interstitials/windows/block_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/testing/log_capture.h"

namespace pianino {
namespace {

using engine::SceneObject;
using ::testing::IsEmpty;

class BlockTest : public ::testing::Test {
 protected:
  // Frames until `seconds` more of real time have passed.
  void RunFor(float seconds) {
    // Stops on the first frame at or past the target, so it can overrun slightly; the tests
    // therefore check a little before and after each deadline.
    const float until = engine::Time::realTime() + seconds;
    while (engine::Time::realTime() < until) engine.Tick();
  }
  BlockView* MakeView() {
    SceneObject* holder = SceneObject::Create("block view");
    auto* blockView = holder->AddComponent<BlockView>();
    // The view component sits on the parent, which stays active, so hiding the overlay does not
    // disable the listener that has to show it again.
    overlay = SceneObject::Create("overlay", &holder->node());
    overlay->SetActiveOwn(false);
    blockView->view = overlay;
    return blockView;
  }

  engine::testing::LogCapture capture;
  engine::Engine engine;
  BlockManager* manager = SceneObject::Create("block")->AddComponent<BlockManager>();
  SceneObject* overlay = nullptr;
};

TEST_F(BlockTest, ASecondCallDuringTheWaitKeepsTheOverlayUntilItsOwnDurationEnds) {
  MakeView();
  engine.Tick();
  BlockManager::CallBlock();
  EXPECT_TRUE(overlay->activeOwn());
  RunFor(3.0f);
  BlockManager::CallBlock();
  RunFor(4.8f);  // 7.8 s after the first call, 4.8 s after the second
  EXPECT_TRUE(overlay->activeOwn());
  // Now 5.2 s after the second call, past its 5 s.
  RunFor(0.4f);
  EXPECT_FALSE(overlay->activeOwn());
}

TEST_F(BlockTest, TheDurationIsTheManagersSetting) {
  MakeView();
  manager->duration = 1.0f;
  BlockManager::CallBlock();
  RunFor(0.9f);
  EXPECT_TRUE(overlay->activeOwn());
  RunFor(0.2f);
  EXPECT_FALSE(overlay->activeOwn());
}

TEST_F(BlockTest, WithoutAnEnabledViewACallShowsNothingAndFailsNothing) {
  BlockView* blockView = MakeView();
  blockView->SetEnabled(false);
  BlockManager::CallBlock();
  RunFor(6.0f);
  EXPECT_FALSE(overlay->activeOwn());

  // Until here the view was present but disabled; from here on there is none at all.
  engine::Object::Destroy(blockView);
  engine.Tick();
  BlockManager::CallBlock();
  BlockManager::ActivateBlock(true);
  RunFor(6.0f);
  EXPECT_THAT(capture.Messages(engine::LogType::Exception), IsEmpty());
  EXPECT_THAT(capture.Messages(engine::LogType::Error), IsEmpty());
}

TEST_F(BlockTest, AViewWithoutItsOverlayIgnoresTheStatus) {
  // Its `view` is null, so it skips the status, and the complete view added next still gets it.
  SceneObject::Create("bare view")->AddComponent<BlockView>();
  MakeView();
  BlockManager::ActivateBlock(true);
  EXPECT_TRUE(overlay->activeOwn());
  EXPECT_THAT(capture.Messages(engine::LogType::Exception), IsEmpty());
}

TEST_F(BlockTest, ADisabledManagerNoLongerTimesTheOverlay) {
  MakeView();
  manager->SetEnabled(false);
  BlockManager::CallBlock();
  EXPECT_FALSE(overlay->activeOwn());
  // Direct showing needs no manager.
  BlockManager::ActivateBlock(true);
  EXPECT_TRUE(overlay->activeOwn());
}

}  // namespace
}  // namespace pianino
