/*
 * Runs the ad manager against the real desktop plugin, first in its empty default and then with
 * the simulation on. Start wires plugin, manager and listeners; a test then requests content and
 * runs frames until an overlay or a message turns up. The simulation works on its own thread in
 * real time, while its overlays and messages take effect on the main thread during engine.Tick(),
 * so neither is seen without ticking.
 */
#include "interstitials/ads/desktop/desktop_ads_plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "analytics/event_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/native/engine_player.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/ui/ui_system.h"
#include "interstitials/ads/manager.h"

namespace pianino::RilManager {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Clock = std::chrono::steady_clock;

class DesktopAdsPluginTest : public ::testing::Test {
 protected:
  // The plugin has to be registered before the manager component is added, since adding it wakes
  // the manager, which then loads the plugin. The listeners can come last because native messages
  // are raised only in a later frame.
  void Start(bool simulate) {
    engine::EnginePlayer::Register({"the app's window"});
    DesktopAdsPlugin::Register(simulate);
    engine::SceneObject::Create("plugin object")->AddComponent<Manager>();
    const auto note = [this](const char* what) {
      return [this, what](const std::string& data) { messages.push_back(what + data); };
    };
    Manager::FullscreenContentWillAppear.Add(note("appeared "));
    Manager::FullscreenContentDidDisappear.Add(note("closed "));
    Manager::StandardBannerIsReady.Add([this] { messages.push_back("banner ready"); });
  }
  // Frames until `done` holds or `seconds` of real time pass.
  bool TickFor(
      double seconds, const std::function<bool()>& done = [] { return false; }) {
    // Real time counts here, not a number of frames, since the simulation schedules its jobs by a
    // steady clock.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      engine.Tick();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static bool Shows(std::string_view name) {
    return engine::SceneObject::Find(std::string(name)) != nullptr;
  }

  engine::testing::LogCapture capture;
  engine::Engine engine;
  engine::UiSystem ui{nullptr, 1920, 1080};
  std::vector<std::string> messages;
};

TEST_F(DesktopAdsPluginTest, ByDefaultNothingIsReadyNothingIsShownAndNothingFails) {
  Start(false);
  EXPECT_FALSE(Manager::IsContentReadyForEventWithName("present_video_banner", ""));
  EXPECT_FALSE(Manager::IsRewardedVideoReadyToShow());
  Manager::ShowStandardBanner("present_standard_banner", "");
  AnalyticsManager::EventManager::LogEvent("present_video_banner");
  Manager::SetAdStatus("s");
  EXPECT_EQ(Manager::GetAdStatus(), "s");
  Manager::CloseInternalContent();
  Manager::DismissStandardBanner();
  // Longer than kBannerLoadSeconds (0.5), so a banner-ready message would have arrived by now if
  // one had been scheduled.
  TickFor(0.8);

  EXPECT_THAT(messages, IsEmpty());
  EXPECT_FALSE(engine::AudioSystem::paused);
  EXPECT_THAT(capture.Messages(engine::LogType::Exception), IsEmpty());
  EXPECT_THAT(capture.Messages(engine::LogType::Error), IsEmpty());
}

TEST_F(DesktopAdsPluginTest, SimulatedABannerRequestIsMadeReadyAndPresentedUntilDismissed) {
  Start(true);
  EXPECT_TRUE(Manager::IsContentReadyForEventWithName("present_standard_banner", ""));
  Manager::ShowStandardBanner("present_standard_banner", "bottom");
  // The overlay is the end of a chain: content is ready, so the event is logged; the network
  // answers after 0.5 seconds; the manager presents the banner; and the overlay is drawn on the
  // main thread.
  ASSERT_TRUE(TickFor(5, [] { return Shows(DesktopAdsPlugin::BANNER_OBJECT_NAME); }));
  EXPECT_THAT(messages, ElementsAre("banner ready"));

  Manager::DismissStandardBanner();
  EXPECT_TRUE(TickFor(1, [] { return !Shows(DesktopAdsPlugin::BANNER_OBJECT_NAME); }));
}

TEST_F(DesktopAdsPluginTest, SimulatedAVideoShowsWithTheSoundPausedForItsLengthThenEnds) {
  Start(true);
  // Taken before the event is logged, so the measured time includes the whole video and cannot
  // fall below kVideoSeconds.
  const auto requested = Clock::now();
  AnalyticsManager::EventManager::LogEvent("present_video_banner");
  ASSERT_TRUE(TickFor(2, [] { return Shows(DesktopAdsPlugin::VIDEO_OBJECT_NAME); }));
  // PlayVideo pauses the sound before it posts the overlay, so a visible overlay implies paused
  // sound.
  EXPECT_TRUE(engine::AudioSystem::paused);
  EXPECT_THAT(messages, ElementsAre("appeared present_video_banner"));

  ASSERT_TRUE(TickFor(6, [this] { return messages.size() == 2; }));
  const double lasted = std::chrono::duration<double>(Clock::now() - requested).count();
  EXPECT_THAT(messages,
              ElementsAre("appeared present_video_banner", "closed present_video_banner"));
  EXPECT_GE(lasted, DesktopAdsPlugin::kVideoSeconds);
  EXPECT_FALSE(engine::AudioSystem::paused);
  engine.Tick();
  EXPECT_FALSE(Shows(DesktopAdsPlugin::VIDEO_OBJECT_NAME));
}

}  // namespace
}  // namespace pianino::RilManager
