// Native messages arrive on a thread of the native side while the frame loop runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "reachability/internet.h"
#include "reachability/testing/fake_reachability_plugin.h"
#include "startup/gcc_configs_handler.h"

namespace pianino::RilNetworkReachability {
namespace {

TEST(ReachabilityNativeThreadTest, EventsComeOnTheNativeThreadInOrderWhileFramesRun) {
  engine::testing::LogCapture capture;
  testing::FakeReachabilityPlugin plugin;
  engine::Engine engine;
  engine::SceneObject::Create("plugin object")->AddComponent<Internet>();
  const std::string document =
      R"({"kelvo_behaviour":{"config":{"debug_mode":{"RilNetworkReachability":true}}}})";
  engine::SettingsStore::SetString(std::string(Internet::DEFAULT_STORAGE_CONFIG), document);
  GCCconfigsHandler::jsonNode() = nlohmann::json::parse(document);

  std::mutex mutex;
  std::vector<std::string> states;  // as the native thread saw them
  int onMainThread = 0;
  Internet::ConnectionStateChanged.Add([&](const std::string& state) {
    std::lock_guard lock(mutex);
    if (engine::MainThread::IsCurrent()) ++onMainThread;
    states.push_back(state);
  });
  // A subscriber that touches the scene hands the work over, as the plugin's contract asks.
  std::vector<std::string> shownOnMain;
  Internet::ConnectionNotEstablished.Add([&](const std::string& reason) {
    engine::MainThread::Post([&shownOnMain, reason] { shownOnMain.push_back(reason); });
  });

  constexpr int kMessages = 300;
  std::atomic<bool> sent{false};
  std::thread native([&] {
    for (int i = 0; i < kMessages; ++i) {
      plugin.Send("connectionStateChanged", std::to_string(i));
      if (i % 100 == 99) plugin.Send("connectionNotEstablished", "lost " + std::to_string(i));
    }
    sent = true;
  });
  // The debug switch turns on while the messages come.
  engine.Tick();
  Internet::EnableDebugMode();
  while (!sent) engine.Tick();
  native.join();
  engine.Tick();

  std::vector<std::string> expected;
  for (int i = 0; i < kMessages; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(states, expected);
  EXPECT_EQ(onMainThread, 0);
  EXPECT_THAT(shownOnMain, ::testing::ElementsAre("lost 99", "lost 199", "lost 299"));
}

}  // namespace
}  // namespace pianino::RilNetworkReachability
