/*
 * Checks both directions of the native channel: messages from the plugin become Internet events,
 * and Internet's operations become calls of native methods. A fake plugin records the calls and
 * sends messages through the proxy it receives on activation, which adding an Internet component
 * sets off. Debug mode is switched through a configuration document, and the log lines it adds are
 * compared word for word. The last two tests leave the Internet component out and drive
 * NativeBridge and the single bridges directly.
 */
#include "reachability/internet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "reachability/debug_only_bridges.h"
#include "reachability/native_bridge.h"
#include "reachability/testing/fake_reachability_plugin.h"
#include "startup/gcc_configs_handler.h"

namespace pianino::RilNetworkReachability {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The remote configuration becomes ready with the plugin's switch as given.
void ConfigurationReady(bool debugMode) {
  // The value is spliced in as bare JSON, not as a string. The four closing braces end debug_mode,
  // config, kelvo_behaviour and the document itself.
  const std::string document =
      R"({"kelvo_behaviour":{"version":"1","config":{"debug_mode":{"RilNetworkReachability":)" +
      std::string(debugMode ? "true" : "false") + "}}}}";
  // The same document goes to the settings store as text and to GCCconfigsHandler as a parsed
  // tree, so the two agree. Both are in place before EnableDebugMode is called.
  engine::SettingsStore::SetString(std::string(Internet::DEFAULT_STORAGE_CONFIG), document);
  GCCconfigsHandler::jsonNode() = nlohmann::json::parse(document);
  Internet::EnableDebugMode();
}

class InternetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests send messages without ticking first, so activation has to happen while the
    // component is added: until then the fake holds no proxy to send through.
    engine::SceneObject::Create("plugin object")->AddComponent<Internet>();
    // Each subscriber records its event's name and data in one shared list, so a test sees which
    // events came, how often and in what order.
    Internet::ConnectionSucceeded.Add([this] { raised.push_back("succeeded"); });
    Internet::ConnectionNotEstablished.Add(
        [this](const std::string& data) { raised.push_back("not established " + data); });
    Internet::ConnectionStateChanged.Add(
        [this](const std::string& data) { raised.push_back("changed " + data); });
  }
  std::vector<std::string> Logs() const { return capture.Messages(LogType::Info); }

  engine::testing::LogCapture capture;
  // Declared before the engine, so the plugin class is registered before any component can
  // activate it and stays registered until the engine is gone.
  testing::FakeReachabilityPlugin plugin;
  engine::Engine engine;
  std::vector<std::string> raised;
};

TEST_F(InternetTest, StartsAsTheOneRilNetworkReachabilityAndHandsItsProxyToThePlugin) {
  engine::SceneObject::Create("second")->AddComponent<Internet>();
  engine.Tick();
  ASSERT_NE(Internet::Instance(), nullptr);
  // The object was created as "plugin object", so the component has renamed it.
  EXPECT_EQ(Internet::Instance()->sceneObject().name(), "RilNetworkReachability");
  EXPECT_EQ(engine::SceneObject::Find("second"), nullptr);
  const auto calls = plugin.Calls();
  ASSERT_EQ(calls.size(), 1u);  // the second instance activated nothing
  EXPECT_EQ(calls[0].method, "setDelegateHandler");
  ASSERT_EQ(calls[0].arguments.size(), 1u);
  // std::get throws if the argument holds another type, so this line checks the kind of argument
  // as well as that it is not null.
  EXPECT_NE(std::get<std::shared_ptr<engine::NativeProxy>>(calls[0].arguments[0]), nullptr);
}

TEST_F(InternetTest, StateChangeDataArrivesUnchangedWithItsDebugLineFirstWhenOn) {
  ConfigurationReady(true);
  EXPECT_THAT(Logs(),
              ElementsAre("RilNetworkReachability: Set Debug Mode = <color=green>True</color>"));
  // Outer spaces, quotes and a character outside ASCII would show any trimming, escaping or change
  // of encoding on the way.
  const std::string state = "  WiFi → Cellular; {\"raw\": 1}  ";
  // Looks at the log from inside the event: the debug line must already be the last one when
  // subscribers run. The check of raised below proves that the event came at all.
  Internet::ConnectionStateChanged.Add([&](const std::string&) {
    EXPECT_EQ(
        Logs().back(),
        "RilNetworkReachability: The state of the Internet connection has changed to: " + state);
  });
  plugin.Send("connectionStateChanged", state);
  EXPECT_THAT(raised, ElementsAre("changed " + state));
}

// One message from the plugin and what it should cause. A null line means that nothing is logged
// even in debug mode.
struct MessageCase {
  const char* name;
  const char* data;
  const char* raised;  // null: nothing
  const char* line;    // in debug mode, after the prefix
};

TEST_F(InternetTest, EachMessageRaisesOnlyItsEventAndUnknownNamesNothing) {
  // Names must match exactly, including case: "ConnectionSucceeded" and "connectionsucceeded"
  // raise nothing. "onInternetHandler" is the handler name given on activation, not a message.
  // Data sent with connectionSucceeded is dropped, while empty data on a state change still raises
  // the event.
  const MessageCase cases[] = {
      {"connectionSucceeded", "ignored", "succeeded",
       "Ready to connect event successfully processed"},
      {"connectionNotEstablished", "timeout", "not established timeout",
       "Not ready to connect event successfully processed: timeout"},
      {"connectionStateChanged", "", "changed ",
       "The state of the Internet connection has changed to: "},
      {"ConnectionSucceeded", "x", nullptr, nullptr},
      {"connectionsucceeded", "x", nullptr, nullptr},
      {"onInternetHandler", "x", nullptr, nullptr},
      {"", "", nullptr, nullptr},
  };
  for (bool debug : {false, true}) {
    ConfigurationReady(debug);
    for (const MessageCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (debug ? " in debug mode" : ""));
      raised.clear();
      // Counted anew for each message, because setting debug mode and the messages before it may
      // have written lines of their own. With debug on, a known message adds exactly one.
      const std::size_t logsBefore = Logs().size();
      plugin.Send(c.name, c.data);
      if (c.raised != nullptr) {
        EXPECT_THAT(raised, ElementsAre(c.raised));
      } else {
        EXPECT_THAT(raised, IsEmpty());
      }
      const auto logs = Logs();
      if (debug && c.line != nullptr) {
        ASSERT_EQ(logs.size(), logsBefore + 1);
        EXPECT_EQ(logs.back(), std::string("RilNetworkReachability: ") + c.line);
      } else {
        EXPECT_EQ(logs.size(), logsBefore);
      }
    }
  }
}

TEST_F(InternetTest, OperationsCallTheirNativeMethodsAndWriteTheirLinesInDebugMode) {
  ConfigurationReady(true);
  Internet::CheckInternetAccess();
  Internet::CheckInternetAccess("https://check.test/page");
  Internet::StartInternetChecking("https://check.test/page", 30);
  Internet::StopInternetChecking();

  std::vector<std::string> methods;
  for (const auto& call : plugin.Calls()) methods.push_back(call.method);
  EXPECT_THAT(methods,
              ElementsAre("setDelegateHandler", "checkInternetAccess", "checkInternetAccess",
                          "startInternetChecking", "stopInternetChecking"));
  const auto calls = plugin.Calls();
  // Index 0 is the activation from SetUp, so the four operations above sit at 1 to 4. The check
  // without an address passes no argument, not an empty string.
  EXPECT_THAT(calls[1].arguments, IsEmpty());
  EXPECT_EQ(std::get<std::string>(calls[2].arguments.at(0)), "https://check.test/page");
  EXPECT_EQ(std::get<int>(calls[3].arguments.at(1)), 30);
  const std::string p = "RilNetworkReachability: Call Android. ";
  // The wildcard stands for the line written when debug mode was turned on. The activation in
  // SetUp came earlier and is expected to leave no line.
  EXPECT_THAT(Logs(),
              ElementsAre(::testing::_, p + "Internet access check",
                          p + "Internet access check: https://check.test/page",
                          p + "Start periodic checking Internet access using a specific link: "
                              "https://check.test/page at intervals: 30",
                          p + "Stop periodically checking Internet access"));
}

TEST(ReachabilityBridgeTest, AMissingPluginClassIsLoggedPerCallAndTheLineStillWritten) {
  engine::testing::LogCapture capture;
  engine::Engine engine;
  // Turned on before Activate so that its line is written as well; this call accounts for the
  // first Info line matched below.
  NativeBridge::SetDebugMode(true);
  NativeBridge::Activate("RilNetworkReachability", "onInternetHandler");
  NativeBridge::CheckInternetAccess();
  // No plugin is registered in this test, so Activate and CheckInternetAccess log one exception
  // each.
  EXPECT_EQ(capture.Messages(LogType::Exception).size(), 2u);
  EXPECT_THAT(capture.Messages(LogType::Info),
              ElementsAre(::testing::_,
                          "RilNetworkReachability: Call Android. Activate: RilNetworkReachability; "
                          "Handler Method Name: onInternetHandler",
                          "RilNetworkReachability: Call Android. Internet access check"));
}

TEST(ReachabilityBridgeTest, AppleBridgesCheckTheEmptyAddressAndTheMockSaysSo) {
  engine::testing::LogCapture capture;
  iOSBridge ios;
  MacBridge mac;
  MockBridge mock;
  // Every bridge is asked twice, before and after its debug mode is turned on, and only the second
  // call writes: six calls give three lines. Setting the mode on a bridge directly adds no line,
  // unlike NativeBridge::SetDebugMode.
  for (INativeBridge* bridge : std::initializer_list<INativeBridge*>{&ios, &mac, &mock}) {
    bridge->CheckInternetAccess();
    bridge->SetDebugMode(true);
    bridge->CheckInternetAccess();
  }
  EXPECT_THAT(capture.Messages(LogType::Info),
              ElementsAre("RilNetworkReachability: Call iOS. Internet access check: ",
                          "RilNetworkReachability: Call macOS. Internet access check: ",
                          "RilNetworkReachability: Call Mock. Internet access check"));
}

}  // namespace
}  // namespace pianino::RilNetworkReachability
