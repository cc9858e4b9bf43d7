// Escape through the program itself: pianino runs headless with scripts/escape_closes.txt, which
// opens the songs panel and the help window over it, presses a piano key and Escape, Escape
// again, then opens the MIDI window and presses Escape.
#include <gtest/gtest.h>

#include <string>

#include "app/instrument_scene/testing/script_run.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

bool Shown(const testing::ScriptRun& run, const std::string& section, const std::string& end) {
  for (const nlohmann::json& line : run.dumps.at(section)) {
    if (line["path"].get<std::string>().ends_with(end)) return line["active"];
  }
  ADD_FAILURE() << "no " << end << " under " << section;
  return false;
}

TEST(EscapeHeadlessTest, EscapeClosesTheTopWindowThenThePanelAndCoveredKeysStaySilent) {
  engine::testing::TempFolder data;
  const testing::ScriptRun run = testing::RunScript(
      PIANINO_BINARY,
      "--fast --scene 1 --language English --data-dir '" + data.path().string() + "'",
      ESCAPE_SCRIPT);
  ASSERT_EQ(run.exitCode, 0);
  const std::string first = "help closed, songs open:";
  int voices = 0;
  for (const nlohmann::json& line : run.dumps.at(first)) {
    voices += line["path"].get<std::string>().ends_with("player_main/note");
  }
  EXPECT_EQ(voices, 0) << "a computer key under the help window starts no voice";
  EXPECT_FALSE(Shown(run, first, "help_window"));
  EXPECT_FALSE(Shown(run, first, "songs_open")) << "the panel stays for the next Escape";
  EXPECT_TRUE(Shown(run, "songs closed:", "songs_open"));
  EXPECT_FALSE(Shown(run, "midi closed:", "midi_window"));
}

}  // namespace
}  // namespace pianino
