#include "interstitials/offers/example_ads_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/event_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_system.h"
#include "interstitials/ads/ad_native_methods.h"
#include "interstitials/ads/manager.h"
#include "interstitials/ads/testing/fake_ads_plugin.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/offers/app_windows.h"
#include "interstitials/timing/timer_manager.h"
#include "interstitials/windows/interstitial_layer.h"

namespace pianino {
namespace {

using engine::SceneObject;
using RilManager::AdMessages;

// The app's video window over a fake ad plugin, with the analytics events it logs.
class ExampleAdsWindowTest : public ::testing::Test {
 protected:
  ExampleAdsWindowTest()
      : ui(nullptr, 1920, 1080), layer(BuildInterstitialLayer(records, BuildAppWindow)) {
    SceneObject::Create("RilManager")->AddComponent<RilManager::Manager>();
    analytics = AnalyticsManager::EventManager::EventAnalytics().Add(
        [this](const std::string& name) { logged.push_back(name); });
    // The cooldown and the mode are the process's, and an earlier case's cooldown was timed by
    // its own engine's clock: each case starts in own-timer mode with none running.
    InterstitialTimerManager::currentInterstitialCoolDown().AddTime(0);
    AcsInfoManager::IsOrusystemsTimer = false;
  }
  ~ExampleAdsWindowTest() override {
    AnalyticsManager::EventManager::EventAnalytics().Remove(analytics);
    engine::AudioSystem::paused = false;
  }

  void Open() {
    videoAd.interstitialWindow->ActivateInterstitialWindow(true);
    engine.Tick();
  }
  // Null when no window is open, which the tests use as the sign that it has closed.
  SceneObject* OpenWindow() const {
    const WindowPool* open = layer.controller->currentInterstitialWindow();
    return open == nullptr ? nullptr : open->interstitialWindow.get();
  }
  // A message from the native side, handled in the next frame.
  void Deliver(std::string_view name) {
    plugin.Send(std::string(name), "present_video_banner");
    engine.Tick();
  }
  void TickFor(double seconds) {
    const double end = engine::Time::realTimeAsDouble() + seconds;
    while (engine::Time::realTimeAsDouble() < end) engine.Tick();
  }

  // The members are built in this order and destroyed in reverse. The plugin and engine must exist
  // before the layer, and `records` must already hold videoAd when the layer is built from it.
  RilManager::testing::FakeAdsPlugin plugin;
  engine::Engine engine;
  engine::UiSystem ui;
  // The id leads BuildAppWindow to the video window, and the interval of 30 seconds is the
  // cooldown that the timing test waits out.
  InterstitialData videoAd{.id = "video_ad", .interval = 30};
  std::vector<InterstitialData*> records = {&videoAd};
  InterstitialLayer layer;
  std::vector<std::string> logged;
  engine::EventToken analytics = 0;
};

TEST_F(ExampleAdsWindowTest, AReadyVideoIsAskedForAndTheSoundIsPausedOnlyWhileItPlays) {
  plugin.contentReady = true;
  Open();
  SceneObject* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(logged, std::vector<std::string>{"present_video_banner"});
  EXPECT_EQ(SceneObject::Find("video_ad_window/video_placeholder"), nullptr);  // hidden
  // The window waits for the video however long it takes to come.
  TickFor(1.0);
  EXPECT_EQ(OpenWindow(), window);
  EXPECT_FALSE(engine::AudioSystem::paused);

  Deliver(AdMessages::FULLSCREEN_WILL_APPEAR);
  EXPECT_TRUE(engine::AudioSystem::paused);
  TickFor(0.5);
  EXPECT_TRUE(engine::AudioSystem::paused);
  Deliver(AdMessages::FULLSCREEN_DID_DISAPPEAR);
  EXPECT_FALSE(engine::AudioSystem::paused);
  EXPECT_EQ(OpenWindow(), nullptr);
}

// The fake plugin never says the video has gone: only the window's own closing can bring the sound
// back.
TEST_F(ExampleAdsWindowTest, ClosingTheWindowWhileItsVideoPlaysResumesTheSoundItPaused) {
  plugin.contentReady = true;
  Open();
  Deliver(AdMessages::FULLSCREEN_WILL_APPEAR);
  ASSERT_TRUE(engine::AudioSystem::paused);
  SceneObject* close = SceneObject::Find("video_ad_window/video_close");
  ASSERT_NE(close, nullptr);
  close->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(OpenWindow(), nullptr);
  EXPECT_FALSE(engine::AudioSystem::paused);

  // A window that paused nothing leaves a pause of someone else's alone.
  Open();
  engine::AudioSystem::paused = true;
  close->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(engine::AudioSystem::paused);
}

TEST_F(ExampleAdsWindowTest, InOwnTimerModeTheClosedVideoHoldsTheNextInterstitialForItsInterval) {
  plugin.contentReady = true;
  Open();
  Deliver(AdMessages::FULLSCREEN_WILL_APPEAR);
  Deliver(AdMessages::FULLSCREEN_DID_DISAPPEAR);
  // CloseWindow adds the cooldown only outside development mode, so this check needs
  // Device::isDevelopment() to be false.
  EXPECT_FALSE(InterstitialTimerManager::TimeIsOver());
  // The two waits bracket the 30 second interval: not over after 29.9 s, over after 30.1 s.
  TickFor(videoAd.interval - 0.1);
  EXPECT_FALSE(InterstitialTimerManager::TimeIsOver());
  TickFor(0.2);
  EXPECT_TRUE(InterstitialTimerManager::TimeIsOver());
}

TEST_F(ExampleAdsWindowTest, WhenTheAdPluginDecidesTheTimingClosingStartsNoCooldown) {
  // The window does not look at this mode itself: CloseWindow calls AddTime either way, and the
  // timer must still come out as over.
  AcsInfoManager::IsOrusystemsTimer = true;
  plugin.contentReady = true;
  Open();
  // No appearance was delivered first; the disappearance alone is enough to close the window.
  Deliver(AdMessages::FULLSCREEN_DID_DISAPPEAR);
  EXPECT_EQ(OpenWindow(), nullptr);
  EXPECT_TRUE(InterstitialTimerManager::TimeIsOver());
}

TEST_F(ExampleAdsWindowTest, WithNoVideoReadyTheWindowClosesAfterATenthOfASecondWithoutCooldown) {
  Open();
  ASSERT_NE(OpenWindow(), nullptr);
  EXPECT_TRUE(logged.empty());
  TickFor(ExampleAdsWindow::kNoVideoCloseSeconds - 0.04);
  EXPECT_NE(OpenWindow(), nullptr);
  TickFor(0.08);
  EXPECT_EQ(OpenWindow(), nullptr);
  EXPECT_TRUE(InterstitialTimerManager::TimeIsOver());
  // The closed window no longer listens: a video of someone else's leaves the sound alone.
  Deliver(AdMessages::FULLSCREEN_WILL_APPEAR);
  EXPECT_FALSE(engine::AudioSystem::paused);
}

TEST_F(ExampleAdsWindowTest, TheCloseButtonClosesWithTheCooldownAndIsUnboundOnceClosed) {
  plugin.contentReady = true;
  Open();
  SceneObject* close = SceneObject::Find("video_ad_window/video_close");
  ASSERT_NE(close, nullptr);
  auto* button = close->GetComponent<engine::Button>();
  ASSERT_EQ(button->onClick.Count(), 1u);
  button->onClick.Invoke();
  EXPECT_EQ(OpenWindow(), nullptr);
  EXPECT_FALSE(InterstitialTimerManager::TimeIsOver());
  EXPECT_EQ(button->onClick.Count(), 0u);

  // The events of a video that ends after the window went change nothing.
  InterstitialTimerManager::currentInterstitialCoolDown().AddTime(0);
  Deliver(AdMessages::FULLSCREEN_WILL_APPEAR);
  EXPECT_FALSE(engine::AudioSystem::paused);
  Deliver(AdMessages::FULLSCREEN_DID_DISAPPEAR);
  EXPECT_TRUE(InterstitialTimerManager::TimeIsOver());

  // Opened again, it is bound once again, not twice.
  Open();
  EXPECT_EQ(button->onClick.Count(), 1u);
}

}  // namespace
}  // namespace pianino
