// The chords panel through the program itself: pianino runs headless with the script
// scripts/chords_e_major.txt, which opens the panel, chooses E major, presses its three keys
// and dumps the keyboard. The dump must show E, G# and B lit and alone clickable. The script
// scripts/chords_closed.txt closes the panel on a chosen chord and plays eight computer keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/instrument_scene/testing/script_run.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

// With no slash in the path, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the
// name.
std::string NameOf(const nlohmann::json& line) {
  const std::string path = line["path"];
  return path.substr(path.rfind('/') + 1);
}

// Follows one chord through three dumps: the chosen button, a key while it is held, and the
// keyboard after the presses.
TEST(ChordsHeadlessTest, EMajorLightsItsThreeKeysAgainAfterTheirPresses) {
  engine::testing::TempFolder data;
  const testing::ScriptRun run = testing::RunScript(
      PIANINO_BINARY,
      "--data-dir '" + data.path().string() + "' --app-data '" + LOOPBACK_APP_DATA + "'",
      CHORDS_SCRIPT);
  ASSERT_EQ(run.exitCode, 0);

  ASSERT_FALSE(run.dumps.at("chosen:").empty());
  const nlohmann::json& chord = run.dumps.at("chosen:").front();
  EXPECT_EQ(NameOf(chord), "major");
  EXPECT_EQ(chord["image"]["sprite"], "chord_chosen");
  // The dump lists the button first and its label, which carries the chord's name, second.
  EXPECT_EQ(run.dumps.at("chosen:").at(1)["text"]["text"], "E");

  ASSERT_EQ(run.dumps.at("while held:").size(), 1u);
  EXPECT_EQ(run.dumps.at("while held:").front()["image"]["sprite"], "key_white_pressed");

  std::map<std::string, std::string> lit, other;
  for (const nlohmann::json& line : run.dumps.at("after the presses:")) {
    // Only lines with an image have a sprite to sort by.
    if (!line.contains("image")) continue;
    const std::string sprite = line["image"]["sprite"];
    const bool clickable = line["image"]["takesPointer"];
    SCOPED_TRACE(NameOf(line));
    // Checked both ways: a lit key must take presses, and an unlit one must refuse them.
    EXPECT_EQ(clickable, sprite.ends_with("_lit")) << "only the lit keys take presses";
    (sprite.ends_with("_lit") ? lit : other)[NameOf(line)] = sprite;
  }
  EXPECT_EQ(lit, (std::map<std::string, std::string>{{"btn_e", "key_white_lit"},
                                                     {"btn_g#", "key_black_lit"},
                                                     {"btn_b", "key_white_lit"}}));
  // Three lit and nine others make the twelve keys of one octave. The maps go by name, so two keys
  // of the same name would count once.
  EXPECT_EQ(other.size(), 9u);
}

// Closing must undo both marks of a choice: the button's chosen sprite and the limit on which keys
// take presses.
TEST(ChordsHeadlessTest, ClosingThePanelReturnsEveryKeyToFreePlay) {
  engine::testing::TempFolder data;
  const testing::ScriptRun run = testing::RunScript(
      PIANINO_BINARY,
      "--fast --scene 1 --language English --data-dir '" + data.path().string() + "'",
      CHORDS_CLOSED_SCRIPT);
  ASSERT_EQ(run.exitCode, 0);
  // front() on an empty list is undefined, so the test stops here if nothing was dumped.
  ASSERT_FALSE(run.dumps.at("chosen:").empty());
  EXPECT_EQ(run.dumps.at("chosen:").front()["image"]["sprite"], "chord_chosen");

  const std::vector<nlohmann::json>& closed = run.dumps.at("after closing:");
  ASSERT_FALSE(closed.empty());
  EXPECT_EQ(closed.front()["image"]["sprite"], "chord_normal") << "no chord is left chosen";
  int keys = 0;
  for (const nlohmann::json& line : closed) {
    // rfind with position 0 matches only at the start of the name, which makes it a prefix test.
    if (!line.contains("image") || NameOf(line).rfind("btn_", 0) != 0) continue;
    SCOPED_TRACE(line["path"].get<std::string>());
    ++keys;
    EXPECT_TRUE(line["image"]["takesPointer"]) << "every key takes presses";
    EXPECT_FALSE(line["image"]["sprite"].get<std::string>().ends_with("_lit"));
  }
  // Two octaves of twelve; the count also keeps the loop from passing with no key checked.
  EXPECT_EQ(keys, 24);

  std::size_t voices = 0;
  // The comparison adds 1 for a line named "note" and 0 for any other.
  for (const nlohmann::json& line : run.dumps.at("voices:")) voices += NameOf(line) == "note";
  EXPECT_EQ(voices, 8u) << "each of the eight computer keys started a voice";
}

}  // namespace
}  // namespace pianino
