// Native messages arrive on a thread of the native side while the frame loop runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "consent/policy.h"
#include "consent/testing/fake_consent_plugin.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "startup/gcc_configs_handler.h"

namespace pianino::GDPRController {
namespace {

// Checks that subscribers run on the sending thread, that 300 messages keep their order, and that
// switching debug mode on midway disturbs neither.
TEST(ConsentNativeThreadTest, EventsComeOnTheNativeThreadInOrderWhileFramesRun) {
  engine::testing::LogCapture capture;
  testing::FakeConsentPlugin plugin;
  engine::Engine engine;
  engine::SceneObject::Create("plugin object")->AddComponent<Policy>();
  // Lets the controller start and activate the plugin before the native thread begins to send.
  engine.Tick();
  const std::string document =
      R"({"kelvo_behaviour":{"config":{"debug_mode":{"GDPRController":true}}}})";
  // The same document goes to the settings store and the parsed node, so both say that debug mode
  // is on.
  engine::SettingsStore::SetString(std::string(Policy::DEFAULT_STORAGE_CONFIG), document);
  GCCconfigsHandler::jsonNode() = nlohmann::json::parse(document);

  std::mutex mutex;
  std::vector<std::string> accepted;
  int onMainThread = 0;
  Policy::Accepted.Add([&](const std::string& data) {
    // Runs on the native thread; the checks below need no lock because they come after the join.
    std::lock_guard lock(mutex);
    if (engine::MainThread::IsCurrent()) ++onMainThread;
    accepted.push_back(data);
  });
  std::vector<std::string> shownOnMain;  // a subscriber that hands its work over
  // The list is touched only by posted tasks on the main thread, so it needs no mutex.
  Policy::Shown.Add([&] { engine::MainThread::Post([&] { shownOnMain.push_back("shown"); }); });

  constexpr int kMessages = 300;
  std::atomic<bool> sent{false};
  std::thread native([&] {
    for (int i = 0; i < kMessages; ++i) {
      plugin.Send("policyAccepted", std::to_string(i));
      // True for i = 99, 199 and 299, hence the three "shown" expected below.
      if (i % 100 == 99) plugin.Send("policyShown");
    }
    sent = true;
  });
  Policy::EnableDebugMode();  // the switch turns on while the messages come
  while (!sent) engine.Tick();
  // The last "policyShown" may be posted after the loop's final frame, so one more tick follows
  // the join to run it.
  native.join();
  engine.Tick();

  std::vector<std::string> expected;
  for (int i = 0; i < kMessages; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(accepted, expected);
  EXPECT_EQ(onMainThread, 0);
  EXPECT_THAT(shownOnMain, ::testing::ElementsAre("shown", "shown", "shown"));
}

}  // namespace
}  // namespace pianino::GDPRController
