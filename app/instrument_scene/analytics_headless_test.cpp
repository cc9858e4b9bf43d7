// The instrument screen's analytics through the program itself, from its first scene so that
// the event manager runs: pianino opens and closes each panel, then plays a song to its end by
// its lit keys, and the journal of the desktop analytics plugin in the data folder must hold
// those events with their words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/instrument_scene/testing/script_pipe.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

using ::testing::IsSupersetOf;
using testing::Quoted;
using testing::ScriptPipe;

// Each event of the journal as "name" or "name {json data}", in the order logged.
std::vector<std::string> JournalEvents(const std::filesystem::path& journal) {
  std::vector<std::string> events;
  std::ifstream in(journal);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json call = nlohmann::json::parse(line);
    if (call["method"] == "logEvent") events.push_back(call["arguments"][0]);
    if (call["method"] == "logEventWithData") {
      events.push_back(call["arguments"][0].get<std::string>() + " " + call["arguments"][1].dump());
    }
  }
  return events;
}

TEST(AnalyticsHeadlessTest, PanelsOpenedAndASongFinishedReachTheJournalWithTheirWords) {
  engine::testing::TempFolder data;
  const std::string song = "parentMidiFiles/Ode to Joy";
  const std::filesystem::path journal = data.path() / "analytics.jsonl";
  {
    ScriptPipe driver(PIANINO_BINARY, {"--fast", "--language", "English", "--data-dir",
                                       data.path().string(), "--app-data", LOOPBACK_APP_DATA});
    // The first scene hands over once the configuration is read, and the instrument screen
    // opens the session as it wakes.
    const auto started = [&] {
      const std::vector<std::string> events = JournalEvents(journal);
      return std::find(events.begin(), events.end(), "StartSession") != events.end();
    };
    for (int tries = 0; tries < 200 && !started(); ++tries) driver.Run({"frames 10"});
    ASSERT_TRUE(started());
    // A first launch shows the privacy policy over every screen.
    driver.Run({"frames 2", "click AcceptButton", "click chords_open", "wait 0.5",
                "click chords_close", "wait 0.5", "click records_open", "wait 0.5",
                "click records_close", "wait 0.5", "click songs_open", "wait 0.5",
                "click " + Quoted(song)});
    int groups = 0;
    for (auto lit = testing::WaitForLitKeys(driver, 5.0); !lit.empty() && groups < 400;
         lit = testing::WaitForLitKeys(driver, 5.0), ++groups) {
      std::vector<std::string> presses;
      for (const std::string& key : lit) presses.push_back("click " + Quoted(key));
      driver.Run(presses);
    }
    ASSERT_GT(groups, 10) << "the song was played";
    driver.Run({"wait 0.5"});
    ASSERT_EQ(driver.Finish(), 0);
  }
  const std::vector<std::string> events = JournalEvents(journal);
  EXPECT_THAT(events,
              IsSupersetOf({"StartSession", R"(panel.open {"panel":"chords"})",
                            R"(panel.open {"panel":"records"})", R"(panel.open {"panel":"songs"})",
                            R"(song.choose {"song":"Ode to Joy"})",
                            R"(song.finish {"song":"Ode to Joy"})"}));
  const auto at = [&](const std::string& event) {
    return std::find(events.begin(), events.end(), event) - events.begin();
  };
  EXPECT_LT(at(R"(panel.open {"panel":"chords"})"), at(R"(panel.open {"panel":"records"})"));
  EXPECT_LT(at(R"(song.choose {"song":"Ode to Joy"})"), at(R"(song.finish {"song":"Ode to Joy"})"));
}

}  // namespace
}  // namespace pianino
