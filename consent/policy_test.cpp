/*
 * Exercises Policy against a fake native plugin and, for the address request, a local HTTP server.
 * SetUp starts the controller and subscribes recorders that append to `raised`, so a test sends a
 * message through the plugin and compares that list with the captured log. ConfigurationReady
 * turns the debug lines on or off. The address tests swap the server's answer between requests and
 * read the static results.
 */
#include "consent/policy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consent/testing/fake_consent_plugin.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/net/testing/loopback_server.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "startup/gcc_configs_handler.h"

namespace pianino::GDPRController {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds one started controller, with the log and the plugin calls captured from before its start.
class PolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject::Create("plugin object")->AddComponent<Policy>();
    // Activation happens in this tick and gives the fake plugin its delegate. Send calls through
    // that delegate, so no message can be sent earlier.
    engine.Tick();  // the controller starts
    // Builds a recorder that joins a prefix and the message data: "error " with data "d" records
    // "error d". The prefix is kept as a pointer, which suits the string literals passed here.
    const auto note = [this](const char* what) {
      return [this, what](const std::string& data) { raised.push_back(what + data); };
    };
    Policy::Ready.Add([this] { raised.push_back("ready"); });
    Policy::Shown.Add([this] { raised.push_back("shown"); });
    Policy::Error.Add(note("error "));
    Policy::Accepted.Add(note("accepted "));
    Policy::Revoked.Add(note("revoked "));
  }
  // Sets up both places involved: the stored document, whose key EnableDebugMode looks for, and
  // the parsed node of GCCconfigsHandler. The nesting follows the order of the names passed to
  // ReadSwitch: provider, config, debug_mode, controller.
  void ConfigurationReady(bool debugMode) {
    const std::string document =
        R"({"kelvo_behaviour":{"version":"1","config":{"debug_mode":{"GDPRController":)" +
        std::string(debugMode ? "true" : "false") + "}}}}";
    engine::SettingsStore::SetString(std::string(Policy::DEFAULT_STORAGE_CONFIG), document);
    GCCconfigsHandler::jsonNode() = nlohmann::json::parse(document);
    Policy::EnableDebugMode();
  }
  std::vector<std::string> Logs() const { return capture.Messages(LogType::Info); }

  // Declared before the engine, so the log capture and the plugin exist when the controller
  // activates and are destroyed only after the engine.
  engine::testing::LogCapture capture;
  testing::FakeConsentPlugin plugin;
  engine::Engine engine;
  std::vector<std::string> raised;
};

TEST_F(PolicyTest, StartsAsTheOneGDPRControllerAndASecondRemovesItself) {
  ASSERT_NE(Policy::Instance(), nullptr);
  EXPECT_EQ(Policy::currentObjectName(), "GDPRController");
  EXPECT_EQ(Policy::Instance()->sceneObject().name(), "GDPRController");
  engine::SceneObject::Create("second")->AddComponent<Policy>();
  // Two ticks give the second controller time to start, fail its claim and be gone together with
  // its object.
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(engine::SceneObject::Find("second"), nullptr);
  // One recorded call means that the second controller never reached the bridge's activation.
  EXPECT_THAT(plugin.Methods(), ElementsAre("setDelegateHandler"));
  // Queries still go through the first.
  plugin.tosUrl = "https://tos.test";
  EXPECT_EQ(Policy::GetTosUrl(), "https://tos.test");
  EXPECT_TRUE(Policy::IsReady());
}

TEST_F(PolicyTest, AcceptedIsRaisedOnceWithItsDataAfterItsDebugLine) {
  ConfigurationReady(true);
  // EnableDebugMode writes no line itself; this one comes from the calls it makes, through the
  // logger shared with the bridges.
  EXPECT_THAT(Logs(), ElementsAre("GDPRController: Set Debug Mode: <color=green>True</color>"));
  // The check runs inside a subscriber because only there can it show that the line was already
  // logged when the event was raised. The list compared at the end shows that it was raised once.
  Policy::Accepted.Add([this](const std::string&) {
    EXPECT_EQ(Logs().back(), "GDPRController: Policy accepted event handled: {\"v\": 2}");
  });
  plugin.Send("policyAccepted", "{\"v\": 2}");
  EXPECT_THAT(raised, ElementsAre("accepted {\"v\": 2}"));
}

// Nine names run in both modes. The last four differ from real messages by case, by a trailing
// space, or by being the handler's own name, and must leave both the events and the log untouched.
// Ready and shown are sent data too, yet record none, as their events carry no argument.
TEST_F(PolicyTest, EachMessageRaisesItsEventAndNamesInAnotherCaseNothing) {
  const struct {
    const char* name;
    const char* raised;  // null: nothing
    const char* line;
  } cases[] = {
      {"policyReady", "ready", "Policy ready event handled"},
      {"policyShown", "shown", "Policy shown event handled"},
      {"policyError", "error d", "Policy error event handled: d"},
      {"policyAccepted", "accepted d", "Policy accepted event handled: d"},
      {"policyRevoked", "revoked d", "Policy revoked event handled: d"},
      {"PolicyReady", nullptr, nullptr},
      {"policyaccepted", nullptr, nullptr},
      {"policyReady ", nullptr, nullptr},
      {"onPolicyHandler", nullptr, nullptr},
  };
  for (bool debug : {false, true}) {
    ConfigurationReady(debug);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (debug ? " in debug mode" : ""));
      raised.clear();
      // Counted after ConfigurationReady, which can log a line of its own, so the difference
      // belongs to this message alone.
      const std::size_t before = Logs().size();
      plugin.Send(c.name, "d");
      if (c.raised != nullptr) {
        EXPECT_THAT(raised, ElementsAre(c.raised));
      } else {
        EXPECT_THAT(raised, IsEmpty());
      }
      if (debug && c.line != nullptr) {
        ASSERT_EQ(Logs().size(), before + 1);
        EXPECT_EQ(Logs().back(), std::string("GDPRController: ") + c.line);
      } else {
        EXPECT_EQ(Logs().size(), before);
      }
    }
  }
}

// Runs without the fixture, so there is neither engine nor plugin and the handler is called
// directly. The seed counts as a subscriber, hence 1 rather than 0 for an event nobody listens to.
TEST(PolicyEventsTest, WithNoSubscribersEveryEventStillHasItsSeedAndRaisingIsHarmless) {
  for (std::size_t count : {Policy::Ready.Count(), Policy::Shown.Count(), Policy::Error.Count(),
                            Policy::Accepted.Count(), Policy::Revoked.Count()}) {
    EXPECT_EQ(count, 1u);
  }
  for (const char* name :
       {"policyReady", "policyShown", "policyError", "policyAccepted", "policyRevoked"}) {
    Policy::onPolicyHandler(name, "x");
  }
}

class PolicyAddressesTest : public PolicyTest {
 protected:
  void SetUp() override {
    PolicyTest::SetUp();
    // The handler reads `status` and `body` at each request, so a test can change them after the
    // server has started.
    server.server().Get("/links", [this](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "application/json");
    });
    server.Start();
  }
  // The condition is never true, so the engine ticks for the whole 0.3 limit. That also suits
  // requests expected to change nothing, for which there would be no result to wait for.
  void Request(const std::string& url) {
    const auto handle = Policy::Instance()->StartRoutine(Policy::Instance()->GetRequest(url));
    (void)handle;
    engine::testing::TickUntil(
        engine, [] { return false; }, 0.3);
  }

  engine::testing::LoopbackServer server;
  int status = 200;
  std::string body;
};

TEST_F(PolicyAddressesTest, AnyBodyIsKeptAndAnObjectsMembersBecomeTheAddresses) {
  // The number under "eula_url" covers a member that is present but is no string.
  body = R"({"privacy_url": "https://p.test", "tos_url": "https://t.test", "eula_url": 3})";
  Request(server.url("/links"));
  EXPECT_EQ(Policy::jsonString(), body);
  EXPECT_EQ(Policy::privacy_url(), "https://p.test");
  EXPECT_EQ(Policy::tos_url(), "https://t.test");
  EXPECT_EQ(Policy::eula_url(), "");

  // An error status still brings a body; one that is no object leaves the addresses.
  status = 500;
  body = "Internal error";
  Request(server.url("/links"));
  EXPECT_EQ(Policy::jsonString(), "Internal error");
  EXPECT_EQ(Policy::privacy_url(), "https://p.test");
}

TEST_F(PolicyAddressesTest, ANetworkErrorIsLoggedAndChangesNothing) {
  body = R"({"privacy_url": "https://p.test"})";
  // A successful request first puts known values in place; otherwise the failed one would have
  // nothing to preserve.
  Request(server.url("/links"));
  Request(engine::testing::kUnreachableServer);
  EXPECT_EQ(Policy::jsonString(), body);
  EXPECT_EQ(Policy::privacy_url(), "https://p.test");
  EXPECT_FALSE(Logs().empty());
}

}  // namespace
}  // namespace pianino::GDPRController
