/*
 * Checks what the bridges hand to the native plugin and what they write to the log. The Operations
 * table pairs each bridge call with the native method, arguments and debug line it must produce,
 * and the Android tests replay its rows, or single calls, with the plugin class, the player's
 * activity or one native method absent. FakeAnalyticsPlugin records the calls that arrive and
 * LogCapture the messages, so each must exist before the step it observes. The debug-only bridges
 * are held to the opposite rule: lines, but no calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/android_bridge.h"
#include "analytics/debug_only_bridges.h"
#include "analytics/native_bridge.h"
#include "analytics/testing/fake_analytics_plugin.h"
#include "engine/native/engine_player.h"
#include "engine/platform/testing/log_capture.h"

namespace pianino::AnalyticsManager {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using testing::FakeAnalyticsPlugin;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// "place" comes before "name", which is not alphabetical, so a conversion that sorted its keys
// would fail the expectations below.
const DataMap kTwoEntries = {{"place", "cycle"}, {"name", "video_ad"}};

// One row of the table: a call to make on the bridge and the three things expected of it, so that
// a new operation is covered by adding a row.
struct Operation {
  std::function<void(INativeBridge&)> call;
  std::string method;                  // the native method
  std::vector<std::string> arguments;  // what reaches it, as Describe gives it
  std::string line;                    // the Android debug line, after the logger's prefix
};

// Built on the first call and shared by the tests after that. The logEvent row has to stay first,
// because another test takes its expected line from index 0.
const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {[](INativeBridge& b) { b.LogEvent("present_cycle"); },
       "logEvent",
       {R"("present_cycle")"},
       "Call Android. Log Event, Log Event Name: present_cycle"},
      {[](INativeBridge& b) { b.LogEventWithData("gcc.inited", kTwoEntries); },
       "logEventWithData",
       {R"("gcc.inited")", "{place=cycle, name=video_ad}"},
       R"(Call Android. Log Event With Data, Log Event Name: gcc.inited, Data: data: {"place":"cycle","name":"video_ad"})"},
      // A song title in another encoding than UTF-8: the event goes out as it is, its line
      // with a replacement character.
      {[](INativeBridge& b) {
         // The lone byte 0xE9 announces a three-byte UTF-8 sequence that never follows. The native
         // side must get that byte unchanged, while the JSON in the line carries EF BF BD, the
         // encoding of U+FFFD, in its place.
         b.LogEventWithData("song.start", {{"name", "caf\xE9"}});
       },
       "logEventWithData",
       {R"("song.start")", "{name=caf\xE9}"},
       "Call Android. Log Event With Data, Log Event Name: song.start, Data: data: "
       "{\"name\":\"caf\xEF\xBF\xBD\"}"},
      {[](INativeBridge& b) { b.SetCustomData(kTwoEntries); },
       "setCustomData",
       {"{place=cycle, name=video_ad}"},
       R"(Call Android. Set Custom Data, Data: {"place":"cycle","name":"video_ad"})"},
      {[](INativeBridge& b) { b.LogRevenue("coins", 1.99f, 3); },
       "logRevenue",
       {R"("coins")", "float 1.99", "int 3"},
       "Call Android. Log Revenue, ProductID: coins, Price: 1.99, Quantity: 3"},
      {[](INativeBridge& b) { b.LogRevenueWithData("coins", 0.1f, 2, "iap", "r-1", kTwoEntries); },
       "logRevenueWithData",
       {R"("coins")", "float 0.1", "int 2", R"("iap")", R"("r-1")", "{place=cycle, name=video_ad}"},
       R"(Call Android. Log Revenue With Data, ProductID: coins, Price: 0.1, Quantity: 2, Type: iap, Receipt: r-1, Data: data: {"place":"cycle","name":"video_ad"})"},
      {[](INativeBridge& b) { b.SetUserProperty("level", "3"); },
       "setUserProperty",
       {R"("level")", R"("3")"},
       "Call Android. Set User Property, Property: level, Value: 3"},
      {[](INativeBridge& b) { b.SetOnceUserProperty("first", "yes"); },
       "setOnceUserProperty",
       {R"("first")", R"("yes")"},
       "Call Android. Set Once User Property, Property: first, Value: yes"},
      {[](INativeBridge& b) { b.UnsetUserProperty("level"); },
       "unsetUserProperty",
       {R"("level")"},
       "Call Android. Unset User Property, Property: level"},
      {[](INativeBridge& b) { b.AddUserProperty("plays", -2); },
       "addUserProperty",
       {R"("plays")", "int -2"},
       "Call Android. Add User Property, Property: plays, Amount: -2"},
      {[](INativeBridge& b) { b.AppendUserProperty("songs", "a"); },
       "appendUserProperty",
       {R"("songs")", R"("a")"},
       "Call Android. Append User Property, Property: songs, Value: a"},
      {[](INativeBridge& b) { b.PrependUserProperty("songs", "b"); },
       "prependUserProperty",
       {R"("songs")", R"("b")"},
       "Call Android. Prepend User Property, Property: songs, Value: b"},
      {[](INativeBridge& b) { b.SetUserProperties(R"({"a":1})"); },
       "setUserProperties",
       {R"("{"a":1}")"},
       R"(Call Android. Set User Properties, Properties: {"a":1})"},
      {[](INativeBridge& b) { b.ApplyUserProperties(); },
       "applyUserProperties",
       {},
       "Call Android. Apply User Properties"},
      {[](INativeBridge& b) { b.ClearUserProperties(); },
       "clearUserProperties",
       {},
       "Call Android. Clear User Properties"},
  };
  return operations;
}

// The capture is declared before the bridge, so it is constructed first and destroyed last, and
// covers the bridge's whole life. The bridge is new for each test, but its plugin handle is a
// static member and does not become new with it.
class AndroidBridgeTest : public ::testing::Test {
 protected:
  // Debug lines arrive as Info messages; failures are read separately, as Exception messages.
  std::vector<std::string> Logs() const { return capture.Messages(LogType::Info); }

  engine::testing::LogCapture capture;
  AndroidBridge bridge;
};

// Runs the whole table twice, first with debug mode off and then with it on. The native call must
// be the same both times; only the line depends on the mode.
TEST_F(AndroidBridgeTest, EachOperationCallsItsNativeMethodAndWritesItsLine) {
  // Registered before Activate, since a class that appears after activation is not reached.
  FakeAnalyticsPlugin plugin;
  bridge.Activate("AnalyticsManager");
  for (const bool debugMode : {false, true}) {
    bridge.SetDebugMode(debugMode);
    for (const Operation& operation : Operations()) {
      SCOPED_TRACE(operation.method + (debugMode ? " in debug mode" : ""));
      plugin.calls.clear();
      // The capture keeps growing over the loop, so the count taken here marks where this
      // operation's messages begin.
      const std::size_t logsBefore = Logs().size();

      operation.call(bridge);

      // ASSERT rather than EXPECT, because the next lines read calls[0], which does not exist when
      // nothing was called.
      ASSERT_THAT(plugin.calls, SizeIs(1));
      EXPECT_EQ(plugin.calls[0].method, operation.method);
      EXPECT_EQ(testing::Describe(plugin.calls[0].arguments), operation.arguments);
      const std::vector<std::string> logs = Logs();
      if (debugMode) {
        // The slice from logsBefore to the end holds just this operation's messages, so a second
        // line would fail as surely as a missing one.
        EXPECT_THAT(std::vector(logs.begin() + logsBefore, logs.end()),
                    ElementsAre("AnalyticsManager: " + operation.line));
      } else {
        // With debug mode off the operation must add no Info message at all, although its call was
        // made.
        EXPECT_EQ(logs.size(), logsBefore);
      }
    }
  }
}

TEST_F(AndroidBridgeTest, WithoutThePluginClassNothingIsCalledAndTheLineIsStillWritten) {
  // Switched on before Activate, so the activation line is among the messages expected at the end.
  bridge.SetDebugMode(true);
  bridge.Activate("AnalyticsManager");
  // The failed opening is reported once, and activation carries on to write its line.
  EXPECT_THAT(capture.Messages(LogType::Exception), SizeIs(1));
  FakeAnalyticsPlugin lateRegistered;  // the handle was not made, so this class is never reached

  bridge.LogEvent("present_cycle");

  EXPECT_THAT(lateRegistered.calls, IsEmpty());
  // Two lines exactly: the one from Activate, then the one from the skipped LogEvent.
  EXPECT_THAT(Logs(), ElementsAre("AnalyticsManager: Call Android. Activate: AnalyticsManager",
                                  "AnalyticsManager: " + Operations()[0].line));
}

TEST_F(AndroidBridgeTest, WithoutThePlayersActivityThePluginClassIsNotOpened) {
  FakeAnalyticsPlugin plugin;
  // The plugin class itself stays registered; only the class that gives the player's activity is
  // taken away.
  engine::NativeChannel::Unregister(std::string(engine::EnginePlayer::CLASS_NAME));
  bridge.Activate("AnalyticsManager");

  bridge.LogEvent("present_cycle");

  // The text shows which lookup failed. A single message also proves that the later LogEvent is
  // skipped quietly, without reporting the closed handle again.
  EXPECT_THAT(capture.Messages(LogType::Exception),
              ElementsAre(::testing::HasSubstr(std::string(engine::EnginePlayer::CLASS_NAME))));
  EXPECT_THAT(plugin.calls, IsEmpty());
}

TEST_F(AndroidBridgeTest, AMissingNativeMethodIsLoggedAndTheLineIsStillWritten) {
  // This plugin has logEvent alone, so the class opens normally and the failure comes from the one
  // method looked up later.
  FakeAnalyticsPlugin plugin({AnalyticsNativeMethods::LOG_EVENT});
  bridge.Activate("AnalyticsManager");
  // Set after Activate, unlike in the test above, so no activation line is expected.
  bridge.SetDebugMode(true);

  bridge.ClearUserProperties();

  EXPECT_THAT(plugin.calls, IsEmpty());
  EXPECT_THAT(capture.Messages(LogType::Exception),
              ElementsAre(::testing::HasSubstr("clearUserProperties")));
  // The exception from the native call does not keep the operation from reaching its line.
  EXPECT_THAT(Logs(), ElementsAre("AnalyticsManager: Call Android. Clear User Properties"));
}

// Each bridge goes through activation, an event with data and an operation without arguments,
// which together show the three points where the dialects differ: platform word, data label and
// destination of the activation line.
TEST(DebugOnlyBridgesTest, WriteTheirPlatformsLinesAndCallNothing) {
  struct Case {
    std::string name;
    std::unique_ptr<INativeBridge> bridge;
    std::string activate;  // as logged, with the logger's prefix when it goes through it
    std::string withData;
  };
  // Filled with push_back because a Case owns its bridge through a unique_ptr and cannot be copied
  // out of an initializer list.
  std::vector<Case> cases;
  cases.push_back(
      {"iOS", std::make_unique<iOSBridge>(),
       "AnalyticsManager: Call iOS. Activate: AnalyticsManager",
       R"(AnalyticsManager: Call iOS. Log Event With Data, Log Event Name: gcc.inited, Data: {"place":"cycle","name":"video_ad"})"});
  cases.push_back(
      {"macOS", std::make_unique<MacBridge>(), "Call macOS. Activate: AnalyticsManager",
       R"(AnalyticsManager: Call macOS. Log Event With Data, Log Event Name: gcc.inited, Data: {"place":"cycle","name":"video_ad"})"});
  cases.push_back(
      {"Mock", std::make_unique<MockBridge>(), "Call Mock. Activate: AnalyticsManager",
       R"(AnalyticsManager: Call Mock. Log Event With Data, Log Event Name: gcc.inited, Data: data: {"place":"cycle","name":"video_ad"})"});
  // Registered although no call is expected: without it, a bridge that wrongly used the channel
  // would leave no trace for the final check.
  FakeAnalyticsPlugin plugin;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the lines of one platform are not counted for the next.
    engine::testing::LogCapture capture;
    c.bridge->SetDebugMode(true);

    c.bridge->Activate("AnalyticsManager");
    c.bridge->LogEventWithData("gcc.inited", kTwoEntries);
    c.bridge->ApplyUserProperties();

    EXPECT_THAT(capture.Messages(LogType::Info),
                ElementsAre(c.activate, c.withData,
                            "AnalyticsManager: Call " + c.name + ". Apply User Properties"));
  }
  EXPECT_THAT(plugin.calls, IsEmpty());
}

// Unlike debug lines, this message is written when the flag is turned off as well as on. The test
// ends with the flag false.
TEST(NativeBridgeTest, SettingTheDebugFlagAlwaysSaysItsValue) {
  engine::testing::LogCapture capture;
  NativeBridge::SetDebugMode(true);
  EXPECT_TRUE(NativeBridge::GetDebugMode());
  NativeBridge::SetDebugMode(false);
  EXPECT_FALSE(NativeBridge::GetDebugMode());
  EXPECT_THAT(capture.Messages(LogType::Info),
              ElementsAre("AnalyticsManager: Set Debug Mode: <color=green>True</color>",
                          "AnalyticsManager: Set Debug Mode: <color=green>False</color>"));
}

}  // namespace
}  // namespace pianino::AnalyticsManager
