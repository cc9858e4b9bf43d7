/*
 * These tests follow a word from the store into an event's data, and an event from the facade to
 * the recorded analytics or the console. The words store is process-wide and nothing here resets
 * it. A test that expects "start_offer", or expects "count" to be absent, therefore needs a
 * process in which nothing has set that word before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analitics_bridge.h"
#include "analytics/analytics_dictionary_extensions.h"
#include "analytics/platform_analytics.h"
#include "analytics/testing/recorded_analytics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"

namespace pianino {
namespace {

using AnalyticsManager::testing::RecordedAnalytics;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Words = AnalyticsDictionaryExtensions;

TEST(AnalyticsWordsTest, StoreStartsWithPlaceAndSkipsBlankWords) {
  DataMap fresh;
  // Reads the word the store is built with, so this must come before the loop below overwrites
  // "place".
  EXPECT_EQ(Words::TryAddWord(fresh, "place"), (DataMap{{"place", "start_offer"}}));

  struct Case {
    const char* word;
    bool added;
  };
  // The blank cases are stored like any other word; it is TryAddWord that leaves them out, so each
  // round needs a fresh map to show whether the key was added.
  for (const Case& c : {Case{"", false}, Case{" \t\n", false}, Case{"cycle", true}}) {
    SCOPED_TRACE(c.word);
    Words::SetAnalyticsWord("place", c.word);
    DataMap map;
    Words::TryAddWord(map, "place");
    EXPECT_EQ(map.ContainsKey("place"), c.added);
  }
}

TEST(AnalyticsWordsTest, UnknownKeyReadsEmptyAndIsAdded) {
  EXPECT_FALSE(Words::analyticsKeys().contains("count"));
  // The read itself inserts "count" with an empty word, which is why contains turns from false to
  // true around it.
  EXPECT_EQ(Words::GetAnalyticsWord("count"), "");
  EXPECT_TRUE(Words::analyticsKeys().contains("count"));
  DataMap map;
  // The key is now found in the store, but its word is empty and so counts as blank, and nothing
  // is added.
  Words::TryAddWord(map, "count");
  EXPECT_TRUE(map.empty());
}

TEST(AnalyticsWordsTest, TryAddWordsKeepsListOrderAndDownCastCopies) {
  Words::SetAnalyticsWord("name", "reverb");
  Words::SetAnalyticsWord("count", "3");
  DataMap map;
  // "name" was set before "count", yet the entries follow the order of this list. "missing" has no
  // word and leaves no gap or empty entry.
  Words::TryAddWords(map, {"count", "missing", "name", "place"});
  EXPECT_THAT(map.entries(),
              ElementsAre(DataMap::Entry{"count", "3"}, DataMap::Entry{"name", "reverb"},
                          DataMap::Entry{"place", "start_offer"}));
  // DownCast returns by value, so adding "extra" to the copy leaves the first map at three
  // entries.
  DataMap copy = Words::DownCast(map);
  copy.Add("extra", "x");
  EXPECT_EQ(map.size(), 3u);
}

TEST(ConsoleAnalyticsTest, WritesTheEventCharacterForCharacter) {
  engine::testing::LogCapture log;
  ConsoleAnalytics console;
  console.LogEvent("record.start");
  console.LogEventWithData("choose.effect", DataMap{{"name", "classic"}});
  // Without entries the detail text is empty and the closing semicolon follows "data : " directly,
  // with no line break.
  console.LogEventWithData("recordings.saved", DataMap{});
  EXPECT_THAT(log.All(),
              ElementsAre("[<color=green>Analytics</color>]:record.start",
                          "[<color=green>Analytics</color>]:eventName : choose.effect;\n"
                          "data : name - classic\n;",
                          "[<color=green>Analytics</color>]:eventName : recordings.saved;\n"
                          "data : ;"));
}

TEST(AnaliticsBridgeTest, ForwardsToTheEventManagerWithItsChecks) {
  RecordedAnalytics analytics;
  engine::testing::LogCapture log;
  AnaliticsBridge::LogEventWithData("choose.effect", DataMap{{"name", "classic"}});
  AnaliticsBridge::LogEvent("");  // the event manager drops a nameless event
  AnaliticsBridge::LogEvent("record.start");
  EXPECT_THAT(analytics.Events(), ElementsAre("choose.effect {name=classic}", "record.start"));
  EXPECT_THAT(log.All(), IsEmpty()) << "nothing on the console out of debug mode";
}

TEST(AnaliticsBridgeTest, ComponentOpensAndClosesTheSession) {
  RecordedAnalytics analytics;
  {
    engine::Engine engine;
    engine::SceneObject* holder = engine::SceneObject::Create("analytics");
    holder->AddComponent<AnaliticsBridge>();
    // Checked before the first tick, so OnWake must already have run while the component was being
    // added.
    EXPECT_TRUE(holder->isKeptAcrossScenes());
    engine.Tick();
  }
  // Read after the inner block because the session's end is only logged when the engine goes out
  // of scope.
  EXPECT_THAT(analytics.Events(), ElementsAre("InitBalance", "StartSession", "EndSession"));
}

TEST(AnalyticsLoggersTest, TheIosLoggersDropEveryEvent) {
  RecordedAnalytics analytics;
  engine::testing::LogCapture log;
  IOSCustomCodeAnalytics custom;
  IOSOruCodeAnalytics oru("api text");
  MacAnalytics forwarding;
  for (IAnalyticsLogger* logger : std::initializer_list<IAnalyticsLogger*>{&custom, &oru}) {
    logger->LogEvent("record.start");
    logger->LogEventWithData("choose.effect", DataMap{{"name", "classic"}});
  }
  // Shows that the recorder was listening all along, so the silence of the two loggers above is
  // their own doing.
  forwarding.LogEvent("record.start");
  EXPECT_THAT(analytics.Events(), ElementsAre("record.start")) << "only the forwarding one's";
  EXPECT_THAT(log.All(), IsEmpty());
}

}  // namespace
}  // namespace pianino
