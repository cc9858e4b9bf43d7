#include "reachability/internet_checker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/net/testing/loopback_server.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/ui/button.h"
#include "interstitials/notifications/notification.h"
#include "reachability/button_internet_check.h"
#include "reachability/internet_connection.h"
#include "startup/ril_parse_json_config.h"
#include "startup/testing/config_folder.h"

namespace pianino::RilNetworkReachability {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

NetworkReachability Unreachable() {
  return NetworkReachability::NoConnection;
}
NetworkReachability ViaCarrier() {
  return NetworkReachability::MobileData;
}

class CheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path spells out the answer: "/status/404/gone" gives status 404 with the body "gone",
    // and "/status/200/" gives status 200 with an empty body.
    server.server().Get(R"(/status/(\d+)/(.*))",
                        [](const httplib::Request& request, httplib::Response& response) {
                          response.status = std::stoi(request.matches[1]);
                          response.set_content(request.matches[2].str(), "text/html");
                        });
    server.Start();
  }
  void TearDown() override { InternetChecker::SetReachabilityQuery(nullptr); }

  // A check of `url` to its end: "success" or "fail".
  std::string CheckPage(const std::string& url) {
    // Both callbacks are set on every call: the checker clears only the one that ran, and the one
    // left over still refers to the outcome of an earlier call.
    std::string outcome;
    InternetChecker& checker = InternetChecker::Instance();
    checker.url = url;
    checker.OnSuccess = [&] { outcome = "success"; };
    checker.OnFail = [&] { outcome = "fail"; };
    checker.CheckInternetConnection();
    // If the ticking gives up before a callback runs, outcome stays empty and matches neither
    // expected word, so the comparison in the test fails.
    engine::testing::TickUntil(engine, [&] { return !outcome.empty(); });
    return outcome;
  }

  // Members are destroyed in reverse order: the server goes first, then the engine, and the
  // capture is still there for whatever the engine logs on its way down.
  engine::testing::LogCapture capture;
  engine::Engine engine;
  engine::testing::LoopbackServer server;
};

TEST_F(CheckerTest, APageCheckSucceedsOnlyWithABodyAndNoErrorStatus) {
  // Nothing after the last slash means no body, so 200, 204 and 301 fail here although their
  // status is below 400. The 400 case has a body and marks the lowest status that counts as an
  // error.
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/status/200/ok", "success"}, {"/status/200/", "fail"},        {"/status/404/gone", "fail"},
      {"/status/400/bad", "fail"},   {"/status/502/gateway", "fail"}, {"/status/204/", "fail"},
      {"/status/301/", "fail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CheckPage(server.url(c.path)), c.expected);
  }
  // No HTTP status arrives at all here, and the check must still end in the failure callback.
  EXPECT_EQ(CheckPage(engine::testing::kUnreachableServer), "fail");
}

TEST_F(CheckerTest, TheCallbackThatRanIsClearedAndTheOtherKept) {
  int successes = 0;
  int failures = 0;
  InternetChecker& checker = InternetChecker::Instance();
  checker.url = server.url("/status/200/ok");
  checker.OnSuccess = [&] { ++successes; };
  checker.OnFail = [&] { ++failures; };
  checker.CheckInternetConnection();
  ASSERT_TRUE(engine::testing::TickUntil(engine, [&] { return successes == 1; }));
  EXPECT_EQ(checker.OnSuccess, nullptr);
  checker.InternetAvailable();  // nothing left to run
  // OnFail was not cleared by the success, so this direct call runs it and failures goes from 0 to
  // 1, while successes stays at 1.
  checker.InternetIsNotAvailable();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 1);
}

TEST_F(CheckerTest, ANewCheckStopsTheOneStillRunning) {
  server.server().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    response.set_content("late", "text/html");
  });
  std::vector<std::string> outcomes;
  InternetChecker& checker = InternetChecker::Instance();
  checker.url = server.url("/slow");
  checker.OnSuccess = [&] { outcomes.push_back("slow"); };
  checker.CheckInternetConnection();
  // The checker holds one url and one pair of callbacks, so the second check is set up by
  // overwriting the first one's while the slow page is still loading.
  checker.url = server.url("/status/200/ok");
  checker.OnSuccess = [&] { outcomes.push_back("second"); };
  checker.CheckInternetConnection();
  // The condition is never true, so frames run on past the 300 ms the slow page takes, and a late
  // answer has time to arrive before outcomes is read.
  engine::testing::TickUntil(
      engine, [] { return false; }, 0.8);
  EXPECT_THAT(outcomes, ElementsAre("second"));
}

TEST_F(CheckerTest, CheckTwiceWhileUnreachableRunsFailEachTimeAndSuccessNever) {
  InternetChecker::SetReachabilityQuery(&Unreachable);
  std::vector<std::string> ran;
  for (int i = 0; i < 2; ++i) {
    // No frame runs between these checks and the expectation, so the callback has to run inside
    // Check itself.
    InternetChecker::Check([&] { ran.push_back("success"); }, [&] { ran.push_back("fail"); });
  }
  EXPECT_THAT(ran, ElementsAre("fail", "fail"));
  EXPECT_FALSE(InternetChecker::IsInternetEnabled());

  InternetChecker::SetReachabilityQuery(&ViaCarrier);
  InternetChecker::Check([&] { ran.push_back("success"); }, [&] { ran.push_back("fail"); });
  EXPECT_THAT(ran, ElementsAre("fail", "fail", "success"));
}

TEST_F(CheckerTest, OneCheckerFoundOrMadeAndASecondRemovesItself) {
  InternetChecker& made = InternetChecker::Instance();
  EXPECT_EQ(made.sceneObject().name(), "InternetChecker");
  // Compares addresses: the second call must return the same component, not an equal one.
  EXPECT_EQ(&InternetChecker::Instance(), &made);
  engine::SceneObject::Create("another")->AddComponent<InternetChecker>();
  // The second checker's object is looked up only after a frame, which gives it time to go.
  engine.Tick();
  EXPECT_EQ(engine::SceneObject::Find("another"), nullptr);
  EXPECT_EQ(&InternetChecker::Instance(), &made);
}

// The build's connection-check page, as app_config.json gives it.
void SetConnectionCheckPage(const std::string& url) {
  // Changes one field of a valid configuration and sends it through the startup parser as text.
  // InternetConnection reads its url on construction, so this must run before GetChecking makes a
  // probe.
  nlohmann::json config = pianino::testing::ValidAppConfig();
  config["build_settings"]["connection_check_page"] = url;
  RilParseJsonConfig::parseAppParams(config.dump());
}

TEST_F(CheckerTest, TheCheckerLoadsTheBuildsPageByDefault) {
  SetConnectionCheckPage(server.url("/status/200/ok"));
  // The url is not assigned in this test, so the value compared below is the one the checker took
  // from the configuration.
  InternetChecker& checker = InternetChecker::Instance();
  EXPECT_EQ(checker.url, server.url("/status/200/ok"));
  EXPECT_EQ(checker.maxLoadTime, 10);
}

// The first two pages are ones the page check above reports as "fail"; for the probe an error
// status or an empty body is still an answer.
TEST_F(CheckerTest, TheProbeCountsAnyAnswerAsConnectedAndOnlyANetworkErrorAsNot) {
  const struct {
    std::string page;
    bool connected;
  } cases[] = {
      {server.url("/status/404/gone"), true},
      {server.url("/status/200/"), true},
      {engine::testing::kUnreachableServer, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    SetConnectionCheckPage(c.page);
    InternetConnection& probe = InternetConnection::GetChecking();
    EXPECT_EQ(probe.sceneObject().name(), "InternetAccessibility");
    EXPECT_EQ(&InternetConnection::GetChecking(), &probe);
    // Collects every call instead of keeping the last value, so a callback that ran twice would
    // show.
    std::vector<bool> results;
    probe.CheckInternetConnection([&](bool connected) { results.push_back(connected); });
    ASSERT_TRUE(engine::testing::TickUntil(engine, [&] { return !results.empty(); }));
    EXPECT_THAT(results, ElementsAre(c.connected));
    EXPECT_EQ(probe.lastResult(), c.connected);
    // The page is the probe's for its life: the next case needs a new one.
    engine::Object::Destroy(&probe.sceneObject());
    engine.Tick();
  }
}

// Puts a button and its internet check on one object. No frame runs between adding the check and
// the press, so the tests rely on it listening as soon as it is added.
class ButtonCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject* object = engine::SceneObject::Create("terms");
    button = object->AddComponent<engine::Button>();
    object->AddComponent<ButtonInternetCheck>();
    Notification::ShowNotification.Add([this](NotificationType type) { shown.push_back(type); });
  }
  void TearDown() override { InternetChecker::SetReachabilityQuery(nullptr); }

  engine::Engine engine;
  engine::Button* button = nullptr;
  std::vector<NotificationType> shown;
};

TEST_F(ButtonCheckTest, APressWhileUnreachableRaisesOneNoInternet) {
  InternetChecker::SetReachabilityQuery(&Unreachable);
  button->onClick.Invoke();
  // Matches exactly one entry, so a repeated notification for the same press fails too.
  EXPECT_THAT(shown, ElementsAre(NotificationType::NoInternet));
}

TEST_F(ButtonCheckTest, APressWithTheNetworkThereRaisesNothing) {
  InternetChecker::SetReachabilityQuery(&ViaCarrier);
  button->onClick.Invoke();
  EXPECT_THAT(shown, IsEmpty());
}

}  // namespace
}  // namespace pianino::RilNetworkReachability
