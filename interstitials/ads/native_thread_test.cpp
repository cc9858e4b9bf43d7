// Native messages arrive on a thread of the native side while the frame loop runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "interstitials/ads/manager.h"
#include "interstitials/ads/testing/fake_ads_plugin.h"

namespace pianino::RilManager {
namespace {

// Sends 300 numbered messages from a second thread while this one ticks the engine, then checks
// the thread each handler ran on and the complete order. A video message follows numbers 99, 199
// and 299, so 303 entries are expected and the order is checked across two events, not just within
// one.
TEST(NativeThreadTest, MessagesFromANativeThreadAreHandledOnTheMainThreadInTheOrderSent) {
  engine::testing::LogCapture capture;
  testing::FakeAdsPlugin plugin;
  engine::Engine engine;
  engine::SceneObject::Create("plugin object")->AddComponent<Manager>();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> handled;  // main thread only
  int offMainThread = 0;
  const auto record = [&](const std::string& what) {
    if (std::this_thread::get_id() != mainThread) ++offMainThread;
    handled.push_back(what);
  };
  Manager::ContentIsReady.Add([&](const std::string& data) { record("ready " + data); });
  Manager::RewardedVideoIsReady.Add([&] { record("video"); });

  constexpr int kMessages = 300;
  std::atomic<bool> sent{false};
  std::thread native([&] {
    for (int i = 0; i < kMessages; ++i) {
      plugin.Send("contentIsReady", std::to_string(i));
      if (i % 100 == 99) plugin.Send("rewardedVideoIsReady");
    }
    sent = true;
  });
  while (!sent) engine.Tick();
  native.join();
  // The last messages and the flag may come after the loop's final tick has already collected its
  // share, so one more tick is needed to deliver the rest.
  engine.Tick();

  EXPECT_EQ(offMainThread, 0);
  std::vector<std::string> expected;
  for (int i = 0; i < kMessages; ++i) {
    expected.push_back("ready " + std::to_string(i));
    if (i % 100 == 99) expected.push_back("video");
  }
  EXPECT_EQ(handled, expected);
}

}  // namespace
}  // namespace pianino::RilManager
