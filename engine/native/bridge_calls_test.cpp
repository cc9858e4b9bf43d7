#include "engine/native/bridge_calls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/native/engine_player.h"
#include "engine/native/native_channel.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::string_view kClassName = "com.pianino.test.Plugin";

// What the bridge's logger received, in order; a function pointer cannot carry a capture.
std::vector<std::string>& Logged() {
  static std::vector<std::string> logged;
  return logged;
}
void LogLine(const std::string& line) {
  Logged().push_back("line " + line);
}
void LogOtherLine(const std::string& line) {
  Logged().push_back("console " + line);
}
void LogFailure(const std::exception& failure) {
  Logged().push_back(std::string("failure ") + failure.what());
}

// A plugin class whose methods answer of each kind, one of them throwing; records the methods
// called with their first text argument.
class TestPlugin {
 public:
  TestPlugin() {
    auto plugin = std::make_shared<NativeClass>(std::string(kClassName));
    Define(*plugin, "command", [](const NativeArguments&) { return NativeResult{}; });
    Define(*plugin, "yes", [](const NativeArguments&) { return NativeResult{true}; });
    Define(*plugin, "no", [](const NativeArguments&) { return NativeResult{false}; });
    Define(*plugin, "text", [](const NativeArguments&) { return NativeResult{"answer"}; });
    Define(*plugin, "fails", [](const NativeArguments&) -> NativeResult {
      throw std::runtime_error("the plugin broke");
    });
    NativeChannel::Register(std::move(plugin));
  }
  ~TestPlugin() { NativeChannel::Unregister(std::string(kClassName)); }
  TestPlugin(const TestPlugin&) = delete;
  TestPlugin& operator=(const TestPlugin&) = delete;

  std::vector<std::string> calls;

 private:
  template <typename Body>
  void Define(NativeClass& plugin, const std::string& method, Body body) {
    plugin.Define(method, [this, method, body](const NativeArguments& arguments) {
      const auto* text = arguments.empty() ? nullptr : std::get_if<std::string>(&arguments[0]);
      calls.push_back(method + (text != nullptr ? "(" + *text + ")" : ""));
      return body(arguments);
    });
  }
};

NativeArgumentsBuilder TextArgument(std::string text) {
  return [text] { return NativeArguments{text}; };
}

class BridgeCallsTest : public ::testing::Test {
 protected:
  void SetUp() override { Logged().clear(); }

  NativePlugin plugin{kClassName, &LogFailure};
  BridgeCalls calls{"Android", &LogLine, &plugin};
};

TEST_F(BridgeCallsTest, EachKindOfCallReachesItsMethodAndAnswersWhatItGave) {
  TestPlugin native;
  calls.Command("command", TextArgument("a"));
  EXPECT_TRUE(calls.Flag("yes"));
  EXPECT_FALSE(calls.Flag("no", TextArgument("b")));
  EXPECT_EQ(calls.Text("text"), "answer");
  EXPECT_THAT(native.calls, ElementsAre("command(a)", "yes", "no(b)", "text"));
  EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(BridgeCallsTest, AFailedCallIsLoggedWithTheBridgesLogAndAnswersFalseOrEmpty) {
  TestPlugin native;
  struct Case {
    const char* name;
    std::function<std::string()> call;  // what the caller was answered, as text
    const char* logged;                 // what the failure says
  };
  const Case cases[] = {
      {"unknown method", [&] { return std::to_string(calls.Flag("missing")); },
       "has no static method missing"},
      {"throwing command", [&] { return (calls.Command("fails"), std::string("-")); },
       "the plugin broke"},
      {"throwing text", [&] { return calls.Text("fails"); }, "the plugin broke"},
      {"text from a flag", [&] { return std::to_string(calls.Flag("text")); },
       "did not return a boolean"},
      {"flag from a text", [&] { return calls.Text("yes"); }, "did not return a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Logged().clear();
    const std::string answer = c.call();
    EXPECT_TRUE(answer == "0" || answer == "" || answer == "-") << answer;
    ASSERT_EQ(Logged().size(), 1u);
    EXPECT_THAT(Logged()[0], HasSubstr("failure "));
    EXPECT_THAT(Logged()[0], HasSubstr(c.logged));
  }
  EXPECT_EQ(calls.Text("text"), "answer") << "a failure leaves the class open";
}

TEST_F(BridgeCallsTest, AMissingClassIsLoggedPerCallBuildsNoArgumentsAndIsLookedForAgain) {
  int built = 0;
  const NativeArgumentsBuilder counted = [&] {
    ++built;
    return NativeArguments{};
  };
  EXPECT_FALSE(calls.Flag("yes", counted));
  EXPECT_EQ(calls.Text("text", counted), "");
  EXPECT_THAT(Logged(),
              ElementsAre("failure no native class com.pianino.test.Plugin is registered",
                          "failure no native class com.pianino.test.Plugin is registered"));
  EXPECT_EQ(built, 0);
  EXPECT_FALSE(plugin.IsOpen());

  TestPlugin native;
  EXPECT_TRUE(calls.Flag("yes", counted));
  EXPECT_TRUE(plugin.IsOpen());
  EXPECT_EQ(built, 1);
  EXPECT_THAT(native.calls, ElementsAre("yes"));
}

TEST_F(BridgeCallsTest, TheDebugLineIsWrittenOnlyWhileTheSwitchIsOnAndWhereverItIsSent) {
  EXPECT_FALSE(calls.debugMode());
  calls.WriteLine("quiet");
  calls.setDebugMode(true);
  calls.WriteLine("Dismiss standard banner");
  calls.WriteLine("Activate: X", &LogOtherLine);
  calls.setDebugMode(false);
  calls.WriteLine("quiet again");
  EXPECT_THAT(Logged(), ElementsAre("line Call Android. Dismiss standard banner",
                                    "console Call Android. Activate: X"));
}

TEST(BridgeCallsWithoutAPluginTest, CallNothingAnswerFalseOrEmptyAndBuildNoArguments) {
  Logged().clear();
  TestPlugin native;
  BridgeCalls calls("iOS", &LogLine);
  bool built = false;
  const NativeArgumentsBuilder watched = [&] {
    built = true;
    return NativeArguments{};
  };
  calls.Command("command", watched);
  EXPECT_FALSE(calls.Flag("yes", watched));
  EXPECT_EQ(calls.Text("text", watched), "");
  EXPECT_FALSE(built);
  EXPECT_THAT(native.calls, IsEmpty());
  EXPECT_THAT(Logged(), IsEmpty());
}

TEST(NativePluginInPlayerActivityTest, CallsAreSkippedUntilOpenFindsTheClassAndTheActivity) {
  Logged().clear();
  NativePlugin plugin(kClassName, &LogFailure, NativePlugin::Opening::InPlayerActivity);
  TestPlugin native;
  EXPECT_EQ(plugin.Call("command", NativeReturns::Nothing), NativeResult{});
  EXPECT_THAT(Logged(), IsEmpty()) << "a skipped call is no failure";

  plugin.Open();
  EXPECT_FALSE(plugin.IsOpen());
  ASSERT_EQ(Logged().size(), 1u);
  EXPECT_THAT(Logged()[0], HasSubstr(std::string(EnginePlayer::CLASS_NAME)));

  EnginePlayer::Register({"test activity"});
  plugin.Open();
  EXPECT_EQ(plugin.Call("yes", NativeReturns::Bool), NativeResult{true});
  EXPECT_THAT(native.calls, ElementsAre("yes"));

  // Opened again without the class, it keeps the one it had.
  NativeChannel::Unregister(std::string(kClassName));
  plugin.Open();
  EXPECT_TRUE(plugin.IsOpen());
  EXPECT_EQ(plugin.Call("yes", NativeReturns::Bool), NativeResult{true});
  EXPECT_THAT(native.calls, ElementsAre("yes", "yes"));
}

}  // namespace
}  // namespace engine
