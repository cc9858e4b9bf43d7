/*
 * Runs the ad bridges through one shared table of operations, each with its call, the native
 * method and text arguments expected, and its debug line. The channel bridge is checked against a
 * fake plugin with debug mode off and on, and then with calls that fail. The iOS, macOS and mock
 * bridges go through the same table to show that they write lines without reaching the plugin. The
 * message callbacks and the static debug switch come last. Calls and logs pile up within a test,
 * so several checks compare with counts taken beforehand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/testing/log_capture.h"
#include "interstitials/ads/android_bridge.h"
#include "interstitials/ads/debug_only_bridges.h"
#include "interstitials/ads/manager.h"
#include "interstitials/ads/native_bridge.h"
#include "interstitials/ads/testing/fake_ads_plugin.h"

namespace pianino::RilManager {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using testing::FakeAdsPlugin;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

struct Operation {
  std::function<std::string(INativeBridge&)> call;  // what the operation answered, as text
  std::string method;                               // the native method
  std::vector<std::string> textArguments;           // its text arguments
  std::string line;                                 // after "Call <platform>. "
};

// The answer of an operation that returns void; the dash keeps it apart from the empty text that a
// failed GetAdStatus gives.
std::string Nothing() {
  return "-";
}

// Activate is not in the table because it also needs the player's activity; the tests call it on
// its own.
const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {[](INativeBridge& b) {
         // The comma operator runs the void call first and then yields the placeholder, so that
         // the lambda can return a string. The handler goes to the plugin as a proxy, not as text,
         // which is why the text arguments below are empty.
         return b.SetInternalContent("RilManagerInternalFS", "h"), Nothing();
       },
       "setInternalContent",
       {},
       "Set Internal Content: RilManagerInternalFS; Handler Method Name: h"},
      {[](INativeBridge& b) { return b.PresentStandardBannerWithParameters("top"), Nothing(); },
       "presentStandardBannerWithParameters",
       {"top"},
       "To present standard banner with parameters: top"},
      {[](INativeBridge& b) {
         return std::string(b.IsContentReadyForEventWithName("present_cycle", "p") ? "true"
                                                                                   : "false");
       },
       "isContentReadyForEventWithName",
       {"present_cycle", "p"},
       "Content ready for event with name: present_cycle; parameters: p"},
      {[](INativeBridge& b) { return b.DismissStandardBanner(), Nothing(); },
       "dismissStandardBanner",
       {},
       "Dismiss standard banner"},
      {[](INativeBridge& b) {
         return std::string(b.IsRewardedVideoReadyToShow() ? "true" : "false");
       },
       "isRewardedVideoReadyToShow",
       {},
       "Rewarded video ready to show: True"},
      {[](INativeBridge& b) { return b.SetAdStatus("active"), Nothing(); },
       "setAdStatus",
       {"active"},
       "Set ad status: active"},
      {[](INativeBridge& b) { return b.GetAdStatus(); }, "getAdStatus", {}, "Get ad status"},
      {[](INativeBridge& b) { return b.CloseInternalContent(), Nothing(); },
       "closeInternalContent",
       {},
       "Closing internal content"},
  };
  return operations;
}

// Keeps only the text arguments, in order; proxies and other kinds are skipped because they have
// no value to compare with the table.
std::vector<std::string> Texts(const engine::NativeArguments& arguments) {
  std::vector<std::string> texts;
  for (const auto& argument : arguments) {
    if (const auto* text = std::get_if<std::string>(&argument)) texts.push_back(*text);
  }
  return texts;
}

class AndroidBridgeTest : public ::testing::Test {
 protected:
  std::vector<std::string> Logs() const { return capture.Messages(LogType::Info); }

  engine::testing::LogCapture capture;
  AndroidBridge bridge;
};

// The fake is ready for everything, so a true answer must have come from the plugin, since a
// failed call would give false.
TEST_F(AndroidBridgeTest, EachOperationCallsItsNativeMethodAnswersWithItsResultAndWritesItsLine) {
  FakeAdsPlugin plugin;
  plugin.contentReady = true;
  plugin.rewardedVideoReady = true;
  for (const bool debugMode : {false, true}) {
    bridge.SetDebugMode(debugMode);
    for (const Operation& operation : Operations()) {
      SCOPED_TRACE(operation.method + (debugMode ? " in debug mode" : ""));
      const std::size_t callsBefore = plugin.Calls().size();
      const std::size_t logsBefore = Logs().size();

      const std::string answer = operation.call(bridge);

      const auto calls = plugin.Calls();
      // Exactly one native call per operation, with debug mode on or off. ASSERT is needed because
      // back() on an empty list would be undefined.
      ASSERT_THAT(calls, SizeIs(callsBefore + 1));
      EXPECT_EQ(calls.back().method, operation.method);
      EXPECT_EQ(Texts(calls.back().arguments), operation.textArguments);
      // Only the two readiness queries have names that start with "is".
      if (operation.method.starts_with("is")) {
        EXPECT_EQ(answer, "true");
      } else if (operation.method == "getAdStatus") {
        // The fake gives this fixed text even though SetAdStatus("active") ran just before in the
        // table.
        EXPECT_EQ(answer, "status");
      }
      const std::vector<std::string> logs = Logs();
      // Only the lines logged since this operation began, so that earlier operations do not count.
      const std::vector<std::string> added(logs.begin() + logsBefore, logs.end());
      if (debugMode) {
        EXPECT_THAT(added, ElementsAre("RilManager: Call Android. " + operation.line));
      } else {
        EXPECT_THAT(added, IsEmpty());
      }
    }
  }
}

// The proxy is tested by its effect: a message sent through the fake plugin has to come out of the
// manager's event.
TEST_F(AndroidBridgeTest, ActivateHandsTheMessageProxyAndTheActivityWhoseMessagesReachTheManager) {
  engine::Engine engine;
  FakeAdsPlugin plugin;
  bridge.SetDebugMode(true);
  bridge.Activate("RilManager", "onManagerHandler");

  const auto calls = plugin.Calls();
  ASSERT_THAT(calls, SizeIs(1));
  EXPECT_EQ(calls[0].method, "setDelegateHandler");
  EXPECT_THAT(Logs(), ElementsAre("RilManager: Call Android. Activate: RilManager; Handler "
                                  "Method Name: onManagerHandler"));
  std::vector<std::string> closed;
  Manager::FullscreenContentDidDisappear.Add([&](const std::string& d) { closed.push_back(d); });
  plugin.Send("fullscreenContentDidDisappear", "video");
  // The event is checked only after a frame has run, so the test does not demand that the message
  // arrive during Send.
  engine.Tick();
  EXPECT_THAT(closed, ElementsAre("video"));
}

// No fake plugin exists at first, so the class lookup itself fails.
TEST_F(AndroidBridgeTest, AFailedCallIsLoggedAnswersFalseOrEmptyAndStillWritesItsLine) {
  bridge.SetDebugMode(true);
  EXPECT_FALSE(bridge.IsContentReadyForEventWithName("present_cycle", ""));
  EXPECT_EQ(bridge.GetAdStatus(), "");
  bridge.Activate("RilManager", "onManagerHandler");
  // One exception for each of the three calls. Activate's also names the ad class, not the player,
  // because the lookup comes before the arguments are built.
  EXPECT_THAT(capture.Messages(LogType::Exception),
              ElementsAre(HasSubstr("com.pianino.ads"), HasSubstr("com.pianino.ads"),
                          HasSubstr("com.pianino.ads")));
  EXPECT_THAT(Logs(), SizeIs(3));

  // The class is looked for again, and without the player's activity Activate still fails.
  FakeAdsPlugin lateRegistered;
  // Now the ad class can be found, but building Activate's arguments fails for want of the player
  // class, so the plugin receives no call.
  engine::NativeChannel::Unregister(std::string(engine::EnginePlayer::CLASS_NAME));
  bridge.Activate("RilManager", "onManagerHandler");
  EXPECT_THAT(capture.Messages(LogType::Exception).back(), HasSubstr("PianinoPlayer"));
  EXPECT_THAT(lateRegistered.Calls(), IsEmpty());
  // The failure in the arguments leaves the opened class usable: a call that does not need the
  // activity goes through.
  bridge.SetAdStatus("x");
  EXPECT_THAT(lateRegistered.Methods(), ElementsAre("setAdStatus"));
}

TEST(DebugOnlyBridgesTest, WriteTheirPlatformsLinesCallNothingAndAnswerFalseOrEmpty) {
  engine::testing::LogCapture capture;
  FakeAdsPlugin plugin;
  // Ready on purpose: a bridge that did reach the plugin would answer true and fail the test.
  plugin.contentReady = plugin.rewardedVideoReady = true;
  struct Case {
    std::string platform;
    std::unique_ptr<INativeBridge> bridge;
  };
  Case cases[] = {{"iOS", std::make_unique<iOSBridge>()},
                  {"macOS", std::make_unique<MacBridge>()},
                  {"Mock", std::make_unique<MockBridge>()}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.platform);
    c.bridge->SetDebugMode(true);
    const std::size_t logsBefore = capture.Messages(LogType::Info).size();
    c.bridge->Activate("RilManager", "onManagerHandler");
    // The expected lines start with Activate's, since it was called before the table's operations.
    std::vector<std::string> lines = {
        "Activate: RilManager; Handler Method Name: onManagerHandler"};
    for (const Operation& operation : Operations()) {
      const std::string answer = operation.call(*c.bridge);
      EXPECT_TRUE(answer == "false" || answer == "" || answer == "-") << answer;
      // The table holds the line for a ready video, while these bridges always answer false, so
      // the expected text is swapped.
      lines.push_back(operation.line == "Rewarded video ready to show: True"
                          ? "Rewarded video ready to show: False"
                          : operation.line);
    }
    const auto logs = capture.Messages(LogType::Info);
    ASSERT_THAT(logs, SizeIs(logsBefore + lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(logs[logsBefore + i], "RilManager: Call " + c.platform + ". " + lines[i]);
    }
  }
  EXPECT_THAT(plugin.Calls(), IsEmpty());
}

TEST(DebugOnlyBridgesTest, TheIosAndMacosCallbacksForwardToTheManagersHandler) {
  engine::Engine engine;
  std::vector<std::string> ready;
  Manager::ContentIsReady.Add([&](const std::string& data) { ready.push_back(data); });
  // Assigning without a cast shows that one callback serves as both delegate types.
  const InternalContentDelegate internalContent = MacBridge::OnMessage;
  iOSBridge::OnMessage("contentIsReady", "from iOS");
  // Null data must arrive as an empty text.
  internalContent("contentIsReady", nullptr);
  engine.Tick();
  EXPECT_THAT(ready, ElementsAre("from iOS", ""));
}

// This line is written even when debug mode is turned off, unlike a bridge's own lines, which
// depend on the mode. The test ends with the mode off.
TEST(NativeBridgeTest, SetDebugModeSetsTheBridgeInForceAndAlwaysSaysSo) {
  engine::testing::LogCapture capture;
  NativeBridge::SetDebugMode(true);
  EXPECT_TRUE(NativeBridge::GetDebugMode());
  NativeBridge::SetDebugMode(false);
  EXPECT_FALSE(NativeBridge::GetDebugMode());
  EXPECT_THAT(capture.Messages(LogType::Info),
              ElementsAre("RilManager: Set Debug Mode = <color=green>True</color>",
                          "RilManager: Set Debug Mode = <color=green>False</color>"));
}

}  // namespace
}  // namespace pianino::RilManager
