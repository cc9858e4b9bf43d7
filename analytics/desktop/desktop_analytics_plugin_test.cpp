/*
 * Drives the desktop plugin through the Android bridge and reads back the journal it wrote, so the
 * native channel, the argument conversion and the JSON lines are checked together. The fixture
 * sends the private data to a temporary folder and activates a bridge on the registered plugin;
 * each test then calls bridge methods and parses the file. The bridge returns nothing, so the
 * journal is the only evidence of what arrived.
 */
#include "analytics/desktop/desktop_analytics_plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/analytics_native_methods.h"
#include "analytics/android_bridge.h"
#include "engine/native/engine_player.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino::AnalyticsManager {
namespace {

using nlohmann::json;

class DesktopAnalyticsPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataFolders::SetPrivateData(folder.path());
    // Activate opens the plugin class on the native channel, so the class and the player have to
    // be registered first.
    DesktopAnalyticsPlugin::Register();
    engine::EnginePlayer::Register({"the app's window"});
    bridge.Activate("AnalyticsManager");
  }
  std::vector<json> Journal() const {
    std::ifstream file(folder / std::string(DesktopAnalyticsPlugin::JOURNAL_FILE_NAME));
    std::vector<json> lines;
    // A malformed line makes json::parse throw and so fails the test instead of being skipped; a
    // missing file gives an empty list.
    for (std::string line; std::getline(file, line);) lines.push_back(json::parse(line));
    return lines;
  }

  engine::testing::TempFolder folder;
  AndroidBridge bridge;
};

TEST_F(DesktopAnalyticsPluginTest, EachCallBecomesOneLineWithItsArgumentsAndTime) {
  bridge.LogEventWithData("gcc.inited", {{"time init", "0.5"}, {"version_config", "offers: 3"}});
  bridge.LogRevenue("coins", 0.5f, 2);

  const std::vector<json> journal = Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0]["method"], "logEventWithData");
  EXPECT_EQ(journal[0]["arguments"],
            json::parse(R"(["gcc.inited", {"time init": "0.5", "version_config": "offers: 3"}])"));
  EXPECT_EQ(journal[1]["method"], "logRevenue");
  EXPECT_EQ(journal[1]["arguments"], json::parse(R"(["coins", 0.5, 2])"));
  EXPECT_THAT(
      journal[1]["time"].get<std::string>(),
      ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z"));
}

TEST_F(DesktopAnalyticsPluginTest, TextInAnotherEncodingIsJournalledWithReplacementCharacters) {
  // In UTF-8 the byte E9 opens a longer sequence that never continues here, so one U+FFFD stands
  // in its place. The second event shows that journalling goes on afterwards.
  bridge.LogEventWithData("song.start", {{"name", "caf\xE9"}});
  bridge.LogEvent("after");
  const std::vector<json> journal = Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0]["arguments"], json::parse(R"(["song.start", {"name": "caf\ufffd"}])"));
  EXPECT_EQ(journal[1]["arguments"], json::parse(R"(["after"])"));
}

TEST_F(DesktopAnalyticsPluginTest, ServesEveryMethodTheBridgeCalls) {
  bridge.LogEvent("e");
  bridge.SetCustomData({{"k", "v"}});
  bridge.LogRevenueWithData("p", 1.0f, 1, "t", "r", {});
  bridge.SetUserProperty("p", "v");
  bridge.SetOnceUserProperty("p", "v");
  bridge.UnsetUserProperty("p");
  bridge.AddUserProperty("p", 1);
  bridge.AppendUserProperty("p", "v");
  bridge.PrependUserProperty("p", "v");
  bridge.SetUserProperties("{}");
  bridge.ApplyUserProperties();
  bridge.ClearUserProperties();
  bridge.LogEventWithData("e", {});
  bridge.LogRevenue("p", 1.0f, 1);

  std::vector<std::string> served;
  for (const json& line : Journal()) served.push_back(line["method"]);
  std::vector<std::string> all(AnalyticsNativeMethods::ALL.begin(),
                               AnalyticsNativeMethods::ALL.end());
  // The order is free but the counts are not: each name in ALL must be served exactly once, so a
  // method added there needs a call above.
  EXPECT_THAT(served, ::testing::UnorderedElementsAreArray(all));
}

}  // namespace
}  // namespace pianino::AnalyticsManager
