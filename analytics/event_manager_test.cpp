/*
 * Runs the manager's static operations and its component against a fake native plugin that records
 * the calls, with a log capture beside it. Most tests compare three outcomes: which native calls
 * arrived, which events were raised and what was logged. HoldConfiguration and TurnDebugOn supply
 * the remote switch, and the component tests advance the engine by ticks so that Start runs.
 */
#include "analytics/event_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/event_manager_plugin.h"
#include "analytics/native_bridge.h"
#include "analytics/testing/fake_analytics_plugin.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "startup/gcc_configs_handler.h"
#include "startup/oru_resources_manager.h"
#include "startup/plugin_factories.h"

namespace pianino::AnalyticsManager {
namespace {

using engine::LogType;
using nlohmann::json;
using ::testing::ElementsAre;
using testing::FakeAnalyticsPlugin;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// A remote configuration as the client would hold it once ready, with the manager's switch.
void HoldConfiguration(const std::string& debugMode) {
  const std::string document =
      R"({"kelvo_behaviour":{"version":"1","config":{"debug_mode":)" + debugMode + "}}}";
  // EnableDebugMode asks the store for this key before it reads any switch; without the stored
  // text the parsed node below would not be consulted.
  engine::SettingsStore::SetString(std::string(EventManager::DEFAULT_STORAGE_CONFIG), document);
  GCCconfigsHandler::jsonNode() = json::parse(document);
}

class EventManagerTest : public ::testing::Test {
 protected:
  // Activates the bridge directly, so the static operations reach the fake plugin although no
  // component has started.
  void SetUp() override { NativeBridge::Activate("AnalyticsManager"); }
  // Takes the same road as the app, through the configuration, because the manager offers no
  // setter for its flag.
  void TurnDebugOn() {
    HoldConfiguration(R"({"AnalyticsManager":true})");
    EventManager::EnableDebugMode();
  }
  // Names only, in the order the calls arrived.
  std::vector<std::string> Methods() const {
    std::vector<std::string> methods;
    for (const auto& call : plugin.calls) methods.push_back(call.method);
    return methods;
  }
  // Info messages only; the custom-data test reads the warnings separately. Each call returns a
  // fresh vector.
  std::vector<std::string> Logs() const { return capture.Messages(LogType::Info); }

  engine::Engine engine;
  engine::testing::LogCapture capture;
  FakeAnalyticsPlugin plugin;
};

TEST_F(EventManagerTest, EmptyNamesAreDroppedAndSaidSoOnlyInDebugMode) {
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // The first LogRevenueWithData case leaves both product and type empty and expects the product
  // message, which fixes the order of the two checks. The next one fills in the product to reach
  // the type check.
  const std::vector<Case> cases = {
      {[] { EventManager::LogEvent(""); }, "ERROR! Empty 'logEventName' at Log Event"},
      {[] {
         EventManager::LogEventWithData("", {{"a", "b"}});
       },
       "ERROR! Empty 'logEventName' at Log Event"},
      {[] { EventManager::LogRevenue("", 1.0f, 1); }, "ERROR! Empty 'productID' at Log Revenue"},
      {[] { EventManager::LogRevenueWithData("", 1.0f, 1, "", "r", {}); },
       "ERROR! Empty 'productID' at Log Revenue With Data"},
      {[] { EventManager::LogRevenueWithData("coins", 1.0f, 1, "", "r", {}); },
       "ERROR! Empty 'type' at Log Revenue With Data"},
      {[] { EventManager::SetUserProperty("", "v"); },
       "ERROR! Empty 'property' at Set User Property"},
      {[] { EventManager::SetOnceUserProperty("", "v"); },
       "ERROR! Empty 'property' at Set Once User Property"},
      {[] { EventManager::UnsetUserProperty(""); },
       "ERROR! Empty 'property' at Unset User Property"},
      {[] { EventManager::AddUserProperty("", 1); },
       "ERROR! Empty 'property' at Add User Property"},
      {[] { EventManager::AppendUserProperty("", "v"); },
       "ERROR! Empty 'property' at Append User Property"},
      {[] { EventManager::PrependUserProperty("", "v"); },
       "ERROR! Empty 'property' at Prepend User Property"},
      {[] { EventManager::SetUserProperties(""); },
       "ERROR! Empty 'properties' at Set User Properties"},
  };
  std::vector<std::string> analyticsEvents;
  const engine::EventToken hook = EventManager::EventAnalytics().Add(
      [&](const std::string& name) { analyticsEvents.push_back(name); });

  // Debug mode off comes first, since nothing in the loop turns it off again.
  for (const bool debugMode : {false, true}) {
    if (debugMode) TurnDebugOn();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.message + (debugMode ? " in debug mode" : ""));
      // Turning debug mode on writes a line of its own, so only what is logged after this count
      // belongs to the case.
      const std::size_t logsBefore = Logs().size();
      c.call();
      // Kept in one vector, because both iterators below must belong to the same container.
      const std::vector<std::string> logs = Logs();
      if (debugMode) {
        // Exactly one line is expected, the logger's prefix included.
        EXPECT_THAT(std::vector(logs.begin() + logsBefore, logs.end()),
                    ElementsAre("AnalyticsManager: " + c.message));
      } else {
        EXPECT_EQ(logs.size(), logsBefore);
      }
    }
  }
  // The event is static and outlives the test, while the callback refers to a local vector, so it
  // has to be removed.
  EventManager::EventAnalytics().Remove(hook);
  // Checked after both passes: debug mode changes what is logged, not what is rejected.
  EXPECT_THAT(plugin.calls, IsEmpty());
  EXPECT_THAT(analyticsEvents, IsEmpty());
}

TEST_F(EventManagerTest, OnlyTheNameIsChecked) {
  // An empty value is a legal one and still reaches the native side.
  EventManager::SetUserProperty("level", "");
  // The type is filled in because it is checked as well; the empty receipt and the empty map pass.
  EventManager::LogRevenueWithData("coins", 0.5f, 1, "iap", "", {});
  EXPECT_THAT(Methods(), ElementsAre("setUserProperty", "logRevenueWithData"));
}

TEST_F(EventManagerTest, BeforeTheComponentExistsOnlyTheStaticEventIsRaised) {
  std::vector<std::string> analyticsEvents;
  const engine::EventToken hook = EventManager::EventAnalytics().Add(
      [&](const std::string& name) { analyticsEvents.push_back(name); });

  // With no instance, Raise does nothing, yet the native call and the static event both go ahead.
  EventManager::LogEvent("present_cycle");
  EventManager::EventAnalytics().Remove(hook);

  EXPECT_THAT(Methods(), ElementsAre("logEvent"));
  EXPECT_THAT(analyticsEvents, ElementsAre("present_cycle"));
  EXPECT_EQ(EventManager::Instance(), nullptr);
}

TEST_F(EventManagerTest, TheStartedComponentRaisesTheEventOfEachOperation) {
  engine::SceneObject::Create("made by the host")->AddComponent<EventManager>();
  // Start runs during the tick, and with it LoadPlugin, so the instance is not expected before
  // this.
  engine.Tick();
  ASSERT_NE(EventManager::Instance(), nullptr);
  EXPECT_EQ(EventManager::currentObjectName(), "AnalyticsManager");
  // The object was created under another name, so finding it by this one proves the renaming.
  EXPECT_NE(engine::SceneObject::Find("AnalyticsManager"), nullptr);

  std::vector<std::string> raised;
  EventManager& manager = *EventManager::Instance();
  manager.LogEventEvent.Add([&] { raised.push_back("LogEventEvent"); });
  manager.RevenueLogEvent.Add([&] { raised.push_back("RevenueLogEvent"); });
  manager.RevenueLogWithDataEvent.Add([&] { raised.push_back("RevenueLogWithDataEvent"); });

  EventManager::LogEventWithData("gcc.inited", {{"time init", "1"}});
  EventManager::LogRevenue("coins", 1.0f, 1);
  EventManager::LogRevenueWithData("coins", 1.0f, 1, "iap", "r", {});
  // Stands for the property operations, which raise LogEventEvent.
  EventManager::ClearUserProperties();
  // The exact sequence also shows that each operation raises its event once and no other.
  EXPECT_THAT(raised, ElementsAre("LogEventEvent", "RevenueLogEvent", "RevenueLogWithDataEvent",
                                  "LogEventEvent"));
}

TEST_F(EventManagerTest, ASecondManagerRemovesItself) {
  engine::SceneObject::Create("first")->AddComponent<EventManager>();
  engine.Tick();
  EventManager* first = EventManager::Instance();
  engine::SceneObject::Create("second")->AddComponent<EventManager>();
  // This tick starts the second manager, whose claim on the instance fails; its object is expected
  // to be gone only after the next tick.
  engine.Tick();
  engine.Tick();
  // The late arrival must neither replace the first manager nor clear the instance on its way out.
  EXPECT_EQ(EventManager::Instance(), first);
  EXPECT_EQ(engine::SceneObject::Find("second"), nullptr);
}

TEST_F(EventManagerTest, CustomDataKeepsTheLastEightEntries) {
  struct Case {
    std::string name;
    int entries;  // -1: no map at all
    std::vector<std::string> warnings;
    std::string sent;  // "" when nothing is sent
  };
  // Ten entries exceed the limit of eight by two, so k1 and k2 go. Eight is the boundary, where
  // nothing is dropped, and the last two cases send nothing.
  const std::vector<Case> cases = {
      {"ten", 10, {"k1", "k2"}, "{k3=3, k4=4, k5=5, k6=6, k7=7, k8=8, k9=9, k10=10}"},
      {"eight", 8, {}, "{k1=1, k2=2, k3=3, k4=4, k5=5, k6=6, k7=7, k8=8}"},
      {"none", 0, {}, ""},
      {"null", -1, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture for each case keeps the warnings of one from counting in the next.
    engine::testing::LogCapture warnings;
    // The fake plugin lives as long as the test, so the calls of the previous case have to be
    // cleared.
    plugin.calls.clear();
    DataMap data;
    // Adds k1 first, making it the oldest; for the counts 0 and -1 the loop does not run.
    for (int i = 1; i <= c.entries; ++i) data.Add("k" + std::to_string(i), std::to_string(i));

    EventManager::SetCustomData(c.entries < 0 ? nullptr : &data);

    std::vector<std::string> expectedWarnings;
    for (const std::string& key : c.warnings) {
      expectedWarnings.push_back("AnalyticsManager: Был удален эвент: " + key);
    }
    EXPECT_EQ(warnings.Messages(LogType::Warning), expectedWarnings);
    if (c.sent.empty()) {
      EXPECT_THAT(plugin.calls, IsEmpty());
      continue;
    }
    // An assertion that stops the test, since the lines below index the first call.
    ASSERT_THAT(plugin.calls, SizeIs(1));
    EXPECT_EQ(plugin.calls[0].method, "setCustomData");
    // The whole map is a single argument, so one description is expected.
    EXPECT_THAT(testing::Describe(plugin.calls[0].arguments), ElementsAre(c.sent));
    EXPECT_EQ(data.size(), EventManager::kMaxCustomDataEntries) << "the caller's map is trimmed";
    // The front entry shows which end was trimmed: k3 after ten entries, k1 when nothing was
    // dropped.
    EXPECT_EQ(data.entries().front().first, c.entries == 10 ? "k3" : "k1");
  }
}

TEST_F(EventManagerTest, TheDebugSwitchComesFromTheHeldConfiguration) {
  // No configuration is stored, so the flag keeps its initial false, but it is still passed to the
  // bridge and leaves the first False line checked at the end.
  EventManager::EnableDebugMode();
  EXPECT_FALSE(EventManager::DebugMode()) << "nothing stored yet";

  HoldConfiguration(R"({"AnalyticsManager":true})");
  EventManager::EnableDebugMode();
  EXPECT_TRUE(EventManager::DebugMode());
  EXPECT_TRUE(NativeBridge::GetDebugMode());

  // Replaces the held configuration with one that names only another plugin, so the earlier true
  // must not linger.
  HoldConfiguration(R"({"RilManager":true})");
  EventManager::EnableDebugMode();
  EXPECT_FALSE(EventManager::DebugMode()) << "a missing switch reads false";

  // Three calls, three lines: the bridge is told each time, even when the value has not changed.
  EXPECT_THAT(Logs(), ElementsAre("AnalyticsManager: Set Debug Mode: <color=green>False</color>",
                                  "AnalyticsManager: Set Debug Mode: <color=green>True</color>",
                                  "AnalyticsManager: Set Debug Mode: <color=green>False</color>"));
}

TEST_F(EventManagerTest, TheRegisteredPluginCarriesTheClientsOutcomeEventsOnce) {
  RegisterEventManagerPlugin();
  // The repeated call is the point of the test: a second subscription would double the native call
  // counted below.
  RegisterEventManagerPlugin();

  // Looks the factory up by the key the manager was registered under.
  const PluginFactories::Factory* factory =
      PluginFactories::Find(std::string(OruResourcesManager::EVENT_MANAGER_KEY));
  ASSERT_NE(factory, nullptr);
  engine::SceneObject* object = engine::SceneObject::Create("AnalyticsManager");
  (*factory)(*object);
  // No tick has run, so the component is attached but not started; the event below is forwarded
  // all the same.
  EXPECT_NE(object->GetComponent<EventManager>(), nullptr);

  GCCconfigsHandler::AnalyticsEvents().Invoke(
      "gcc.inited", {{"time init", "0.5"}, {"version_config", "offers: 3"}});
  // One call after two registrations proves that the forwarding was subscribed once.
  ASSERT_THAT(plugin.calls, SizeIs(1));
  EXPECT_EQ(plugin.calls[0].method, "logEventWithData");
  // Describe puts strings in quotes and writes maps as key=value, so the name and the parameters
  // can be told apart.
  EXPECT_THAT(testing::Describe(plugin.calls[0].arguments),
              ElementsAre(R"("gcc.inited")", "{time init=0.5, version_config=offers: 3}"));
}

}  // namespace
}  // namespace pianino::AnalyticsManager
