/*
 * Drives the desktop plugin from end to end: Internet's static calls start checks, the worker
 * loads pages from a loopback server, and the resulting events are gathered as short strings in
 * messages. The tests tick the engine until enough strings have arrived and then compare the whole
 * sequence. Counts matter because a check adds one string, plus a second when the state differs
 * from the one before.
 */
#include "reachability/desktop/desktop_reachability_plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/net/testing/loopback_server.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/testing/temp_folder.h"
#include "reachability/desktop/os_network_state.h"
#include "reachability/internet.h"

namespace pianino::RilNetworkReachability {
namespace {

using ::testing::ElementsAre;

class DesktopReachabilityTest : public ::testing::Test {
 protected:
  // The plugin is registered before the Internet component is created, so that the channel already
  // has a native side when Internet starts to use it.
  void SetUp() override {
    server.server().Get("/page", [this](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content("ok", "text/html");
    });
    server.server().Get("/loop", [this](const httplib::Request&, httplib::Response& response) {
      // Counts requests served, the first one included, so a test can tell how many redirects were
      // followed.
      ++loops;
      response.set_redirect("/loop", 302);
    });
    server.Start();
    DesktopReachabilityPlugin::Register();
    engine::SceneObject::Create("plugin object")->AddComponent<Internet>();
    const auto note = [this](const std::string& what) {
      std::lock_guard lock(mutex);
      messages.push_back(what);
    };
    Internet::ConnectionSucceeded.Add([note] { note("succeeded"); });
    // The wording of a reason depends on the failure, so only its presence is recorded.
    Internet::ConnectionNotEstablished.Add([note](const std::string& why) {
      note("not established" + std::string(why.empty() ? "" : " with a reason"));
    });
    Internet::ConnectionStateChanged.Add([note](const std::string& state) { note(state); });
  }
  // Runs even when a failed ASSERT leaves a test early, so periodic checks do not go on after it.
  void TearDown() override { Internet::StopInternetChecking(); }

  // Returns a copy made under the lock, so a comparison works on a list that cannot change
  // meanwhile.
  std::vector<std::string> Messages() {
    std::lock_guard lock(mutex);
    return messages;
  }
  // True once at least count strings have arrived, false when the time runs out. The default of 15
  // seconds leaves room for a page load that uses its full 10 second timeout.
  bool WaitFor(std::size_t count, double seconds = 15) {
    return engine::testing::TickUntil(
        engine, [&] { return Messages().size() >= count; }, seconds);
  }

  engine::testing::LogCapture capture;
  engine::Engine engine;
  engine::testing::LoopbackServer server;
  std::atomic<int> status{200};
  std::atomic<int> loops{0};
  std::mutex mutex;
  std::vector<std::string> messages;
};

// The strings add up as 2 for the first success, 1 for the repeated one, 2 for the change to
// failure and 1 for the repeated failure: 2, 3, 5, 6.
TEST_F(DesktopReachabilityTest, APageCheckSendsItsResultAndEachChangeOfState) {
  Internet::CheckInternetAccess(server.url("/page"));
  ASSERT_TRUE(WaitFor(2));
  Internet::CheckInternetAccess(server.url("/page"));  // the same state: no change sent
  ASSERT_TRUE(WaitFor(3));
  // Changed only after the earlier checks have reported, because the page handler reads status
  // when a request arrives.
  status = 500;
  Internet::CheckInternetAccess(server.url("/page"));
  ASSERT_TRUE(WaitFor(5));
  Internet::CheckInternetAccess(engine::testing::kUnreachableServer);
  ASSERT_TRUE(WaitFor(6));
  EXPECT_THAT(Messages(),
              ElementsAre("succeeded", "Connected", "succeeded", "not established with a reason",
                          "NotConnected", "not established with a reason"));
}

TEST_F(DesktopReachabilityTest, ARedirectLoopEndsAfterFiveRedirectsAsNoConnection) {
  Internet::CheckInternetAccess(server.url("/loop"));
  ASSERT_TRUE(WaitFor(2));
  EXPECT_THAT(Messages(), ElementsAre("not established with a reason", "NotConnected"));
  // The first request plus the five redirects that are followed.
  EXPECT_EQ(loops, 6);
}

// The file exists, so the failure comes from its protocol and not from a missing page.
TEST_F(DesktopReachabilityTest, AnAddressOfAnotherProtocolThanTheWebIsNotLoaded) {
  engine::testing::TempFolder folder;
  const std::string file = folder.Write("page.html", "ok").string();
  Internet::CheckInternetAccess("file://" + file);
  ASSERT_TRUE(WaitFor(2));
  EXPECT_THAT(Messages(), ElementsAre("not established with a reason", "NotConnected"));
}

TEST_F(DesktopReachabilityTest, PeriodicChecksRunUntilStopped) {
  Internet::StartInternetChecking(server.url("/page"), 1);
  ASSERT_TRUE(WaitFor(3));  // the first check at once, the second a second later
  Internet::StopInternetChecking();
  const std::size_t stoppedAt = Messages().size();
  // The condition is never met, so this simply runs the frame loop for 1.5 seconds.
  engine::testing::TickUntil(
      engine, [] { return false; }, 1.5);
  EXPECT_LE(Messages().size(), stoppedAt + 1);  // one check may have begun before the stop
  const auto got = Messages();
  // Only the first three are compared, since a check begun before the stop may have added a
  // fourth.
  EXPECT_THAT(std::vector<std::string>(got.begin(), got.begin() + 3),
              ElementsAre("succeeded", "Connected", "succeeded"));
}

TEST_F(DesktopReachabilityTest, ACheckWithoutAnAddressAsksTheSystemAndNeverTheNetwork) {
  Internet::CheckInternetAccess();
  ASSERT_TRUE(WaitFor(2));
  // The outcome depends on the machine running the test, so the system is asked directly to choose
  // the expected pair.
  if (OsNetworkReachability() != NetworkReachability::NoConnection) {
    EXPECT_THAT(Messages(), ElementsAre("succeeded", "Connected"));
  } else {
    EXPECT_THAT(Messages(), ElementsAre("not established with a reason", "NotConnected"));
  }
}

}  // namespace
}  // namespace pianino::RilNetworkReachability
