/*
 * Builds the real layer for two records on a 1920 by 1080 screen and works it through hit tests
 * and pointer presses. The cases follow a window from its registration through opening to the
 * press on its close button, and check which object takes a touch while the blocker, a window or
 * neither shows.
 */
#include "interstitials/windows/interstitial_layer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "interstitials/timing/timer_manager.h"
#include "interstitials/windows/block_manager.h"

namespace pianino {
namespace {

using engine::SceneObject;

// The cast is unchecked: pass only objects whose node is a UiRect, such as those the UI builders
// make.
engine::Point CentreOf(const SceneObject& object) {
  return static_cast<const engine::UiRect&>(object.node()).screenRect().center();
}

// Climbs the parents from `object`, counting `tree` itself as inside. A null object gives false,
// so a hit test that found nothing fails the expectation instead of crashing.
bool IsWithin(const SceneObject* object, const SceneObject& tree) {
  for (; object != nullptr; object = object->parentObject()) {
    if (object == &tree) return true;
  }
  return false;
}

class InterstitialLayerTest : public ::testing::Test {
 protected:
  // `records` is missing from this list but is still ready for the layer, because members are
  // initialized in the order they are declared.
  InterstitialLayerTest() : ui(nullptr, 1920, 1080), layer(BuildInterstitialLayer(records)) {}

  engine::PointerRouter& pointers() { return ui.pointers(); }
  SceneObject* OpenWindow() const {
    const WindowPool* open = layer.controller->currentInterstitialWindow();
    return open == nullptr ? nullptr : open->interstitialWindow.get();
  }

  // Keep this order: `records` takes the addresses of the two records, and the layer is built
  // last, once the list, the engine and the UI system exist.
  InterstitialData videoAd{.id = "video_ad"};
  InterstitialData crossPromo{.id = "cross_promo"};
  std::vector<InterstitialData*> records = {&videoAd, &crossPromo};
  engine::Engine engine;
  engine::UiSystem ui;
  InterstitialLayer layer;
};

TEST_F(InterstitialLayerTest, EveryRecordIsRegisteredWithAWindowOfItsOwn) {
  for (const InterstitialData* record : records) {
    SCOPED_TRACE(record->Id());
    ASSERT_NE(record->interstitialWindow, nullptr);
    EXPECT_EQ(record->interstitialWindow->Id(), record->Id() + "_window");
    ASSERT_NE(record->interstitialWindow->windowTemplate(), nullptr);
    EXPECT_FALSE(record->interstitialWindow->windowTemplate()->activeInTree());
    EXPECT_EQ((*InterstitialContainer::Instance())[record->Id()], record);
  }
  EXPECT_NE(videoAd.interstitialWindow, crossPromo.interstitialWindow);
  EXPECT_TRUE(layer.canvas->isKeptAcrossScenes());
  EXPECT_GT(layer.canvas->GetComponent<engine::Canvas>()->drawOrder, 0);
}

TEST_F(InterstitialLayerTest,
       TheOfferWindowCoversTheScreenAndItsCloseButtonClosesItAndStartsTheCooldown) {
  InterstitialData& record = videoAd;
  // Set after the layer was built: the close button holds a pointer to the record, so the press
  // still finds 45.
  record.interval = 45;
  record.interstitialWindow->ActivateInterstitialWindow(true);
  engine.Tick();
  SceneObject* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->activeInTree());
  // Nothing behind it can be touched, corner to corner.
  for (const engine::Point at : {engine::Point{2, 2}, engine::Point{1917, 1077}}) {
    EXPECT_TRUE(IsWithin(pointers().HitTest(at), *window));
  }

  // The path starts at "video_ad_window", the name that the controller gives the clone.
  SceneObject* close =
      SceneObject::Find(record.interstitialWindow->Id() + "/offer_box/offer_close");
  ASSERT_NE(close, nullptr);
  pointers().PressPointer(0, CentreOf(*close));
  pointers().ReleasePointer(0);
  EXPECT_EQ(OpenWindow(), nullptr);
  EXPECT_FALSE(window->activeOwn());
  // The slack of half a second covers the time that passes between the press and this reading.
  EXPECT_NEAR(InterstitialTimerManager::currentInterstitialCoolDown().RestOfTime(), 45.0f, 0.5f);
}

TEST_F(InterstitialLayerTest, TheBlockerTakesEveryPointerWhileItShowsAndLiesUnderTheWindows) {
  engine.Tick();
  // The overlay is still hidden and no window is open, so a touch in the middle finds nothing.
  EXPECT_EQ(pointers().HitTest({960, 540}), nullptr);
  BlockManager::CallBlock();
  SceneObject* blocker = pointers().HitTest({960, 540});
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->name(), "block_overlay");
  EXPECT_EQ(pointers().HitTest({1, 1}), blocker);

  crossPromo.interstitialWindow->ActivateInterstitialWindow(true);
  engine.Tick();
  ASSERT_NE(OpenWindow(), nullptr);
  // The blocker has not been released, so this holds only if the window lies above it.
  EXPECT_TRUE(IsWithin(pointers().HitTest({1, 1}), *OpenWindow()));
}

}  // namespace
}  // namespace pianino
