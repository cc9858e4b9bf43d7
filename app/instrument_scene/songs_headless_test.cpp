// The songs panel played through the program itself: pianino runs headless with its script on
// standard input, and this test answers what it prints as a player would. It clicks a song's
// row, reads the loading percentages from the row's label frame by frame, then finds the lit
// keys in `dump` and presses them, group after group. A song imported with --import is trained
// the same way, and a restart lists it again; several are imported at once, the last shown and
// chosen, removed after the row asks, and imported again in place; files opened with the program
// open the panel on the first; of a band's file only the piano lights. The strip's notes choice
// shows the staff and is kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/instrument_scene/testing/script_pipe.h"
#include "engine/storage/testing/temp_folder.h"
#include "instrument/testing/band_files.h"

namespace pianino {
namespace {

using testing::LitKeys;
using testing::Quoted;
using testing::ScriptPipe;
using testing::WaitForLitKeys;

// The instrument screen alone; nothing here waits on the network, so its frames run back to
// back.
std::vector<std::string> InstrumentFlags(const std::string& dataDir,
                                         std::vector<std::string> extra = {}) {
  std::vector<std::string> flags{"--fast", "--language", "English", "--scene",
                                 "1",      "--data-dir", dataDir};
  flags.insert(flags.end(), extra.begin(), extra.end());
  return flags;
}

const std::string kRow = "parentMidiFiles/Ode to Joy";

std::string LoadingLabel(ScriptPipe& driver, const std::string& row = kRow) {
  const auto dumped = driver.Run({"dump " + Quoted(row + "/loading")});
  return dumped.empty() ? "<no label>" : dumped.front()["text"]["text"].get<std::string>();
}

// Waits up to 3 s for a group to light and clicks its keys; false when none lit.
bool PressLitGroup(ScriptPipe& driver) {
  const std::set<std::string> lit = WaitForLitKeys(driver, 3.0);
  std::vector<std::string> presses;
  for (const std::string& key : lit) presses.push_back("click " + Quoted(key));
  driver.Run(presses);
  return !lit.empty();
}

TEST(SongsHeadlessTest, ClickASongThenPlayItsFirstGroupsByTheLitKeys) {
  engine::testing::TempFolder data;
  ScriptPipe driver(PIANINO_BINARY, InstrumentFlags(data.path()));
  // The songs panel slides down into view before its rows can be touched.
  driver.Run({"frames 2", "click songs_open", "wait 0.3", "click " + Quoted(kRow)});
  const auto row = driver.Run({"dump " + Quoted(kRow + "/state")});
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row.front()["image"]["sprite"], "song_stop") << "the row shows its playing look";

  std::vector<std::string> labels{LoadingLabel(driver)};
  while (!labels.back().empty() && labels.size() < 100) {
    driver.Run({"frames 1"});
    labels.push_back(LoadingLabel(driver));
  }
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels.front(), "Loading 0%");
  EXPECT_EQ(labels.back(), "");
  for (std::size_t i = 1; i + 1 < labels.size(); ++i) {
    SCOPED_TRACE(labels[i]);
    EXPECT_THAT(labels[i], ::testing::MatchesRegex("Loading [0-9]+%"));
    EXPECT_GT(std::stoi(labels[i].substr(8)), std::stoi(labels[i - 1].substr(8)));
  }
  EXPECT_TRUE(LitKeys(driver).empty()) << "a second's pause before the first note";

  constexpr int kGroups = 6;
  for (int group = 0; group < kGroups; ++group) {
    SCOPED_TRACE("group " + std::to_string(group));
    ASSERT_TRUE(PressLitGroup(driver)) << "the next group never lit";
    EXPECT_TRUE(LitKeys(driver).empty()) << "every lit key took its press";
  }
  EXPECT_EQ(driver.Finish(), 0);
}

// Runs frames until the row's loading label is empty, for at most `frames`.
void WaitForLoading(ScriptPipe& driver, const std::string& row, int frames) {
  for (int frame = 0; frame < frames && !LoadingLabel(driver, row).empty(); ++frame) {
    driver.Run({"frames 1"});
  }
}

// Drags the song list up, as a finger would, until the row's centre shows in it.
bool ScrollIntoView(ScriptPipe& driver, const std::string& row) {
  const auto rectOf = [&](const std::string& path) {
    const auto dumped = driver.Run({"dump " + Quoted(path)});
    return dumped.empty() ? nlohmann::json() : dumped.front()["rect"];
  };
  const nlohmann::json list = rectOf("songs_list");
  const double top = list["y"], bottom = top + list["h"].get<double>();
  for (int drag = 0; drag < 40; ++drag) {
    const nlohmann::json shown = rectOf(row);
    const double centre = shown["y"].get<double>() + shown["h"].get<double>() / 2;
    if (centre > top && centre < bottom) return true;
    driver.Run({"touch 960 " + std::to_string(bottom - 20), "frames 2",
                "move 960 " + std::to_string(top + 20), "frames 2", "release", "wait 1"});
  }
  return false;
}

// The strip's notes choice, stepped off, falling, staff: the staff takes the falling notes'
// place over the panel area while a song trains, and the choice is kept for the next start.
TEST(SongsHeadlessTest, TheNotesChoiceShowsTheStaffInTheFallingNotesPlaceAndIsKept) {
  engine::testing::TempFolder data;
  const auto shown = [](ScriptPipe& driver) {
    const auto caption = driver.Run({"dump notes_toggle/label"});
    const auto falling = driver.Run({"dump note_view"});
    const auto staff = driver.Run({"dump staff_view"});
    EXPECT_EQ(caption.size() + falling.size() + staff.size(), 3u);
    return std::make_tuple(caption.front()["text"]["text"].get<std::string>(),
                           falling.front()["active"].get<bool>(),
                           staff.front()["active"].get<bool>());
  };
  {
    ScriptPipe driver(PIANINO_BINARY, InstrumentFlags(data.path()));
    driver.Run({"frames 2", "click songs_open", "wait 0.3"});
    EXPECT_EQ(shown(driver), std::make_tuple(std::string("Notes: off"), false, false));
    driver.Run({"click notes_toggle", "frames 1"});
    EXPECT_EQ(shown(driver), std::make_tuple(std::string("Notes: falling"), true, false));
    driver.Run({"click notes_toggle", "frames 1"});
    EXPECT_EQ(shown(driver), std::make_tuple(std::string("Notes: staff"), false, true));
    const auto settings = driver.Run({"settings"});
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings.front()["practiceStaffView"], 1);
    EXPECT_EQ(settings.front()["practiceNoteView"], 0);

    driver.Run({"click " + Quoted(kRow)});
    WaitForLoading(driver, kRow, 100);
    driver.Run({"click songs_close", "wait 0.3"});
    for (int group = 0; group < 3; ++group) {
      SCOPED_TRACE("group " + std::to_string(group));
      ASSERT_TRUE(PressLitGroup(driver)) << "the song trains with the staff shown";
    }
    EXPECT_EQ(driver.Finish(), 0);
  }
  ScriptPipe restarted(PIANINO_BINARY, InstrumentFlags(data.path()));
  restarted.Run({"frames 2"});
  EXPECT_EQ(shown(restarted), std::make_tuple(std::string("Notes: staff"), false, true));
  restarted.Run({"click songs_open", "wait 0.3", "click notes_toggle", "frames 1"});
  EXPECT_EQ(shown(restarted), std::make_tuple(std::string("Notes: off"), false, false))
      << "round to off";
  EXPECT_EQ(restarted.Finish(), 0);
}

TEST(SongsHeadlessTest, AnImportedSongTrainsByItsLitKeysAndIsListedAfterARestart) {
  using namespace testing;
  engine::testing::TempFolder data, downloads;
  // C, E, G a quarter apart at 120 a minute.
  const Bytes song = Format0(
      Cat({TrackName("Triad Walk"), NoteOn(0, 0, 60, 90), NoteOff(480, 0, 60), NoteOn(0, 0, 64, 90),
           NoteOff(480, 0, 64), NoteOn(0, 0, 67, 90), NoteOff(480, 0, 67)}));
  const std::string file =
      downloads.Write("triad.mid", std::string(song.begin(), song.end())).string();
  const std::string row = "parentMidiFiles/Triad Walk";
  {
    ScriptPipe driver(PIANINO_BINARY, InstrumentFlags(data.path(), {"--import", file}));
    driver.Run({"frames 2", "click songs_open", "wait 0.5"});
    const auto name = driver.Run({"dump " + Quoted(row + "/name")});
    ASSERT_EQ(name.size(), 1u) << "the imported song has a row";
    EXPECT_THAT(name.front()["text"]["text"].get<std::string>(),
                ::testing::EndsWith(". Triad Walk"));
    const auto own = driver.Run({"dump " + Quoted(row + "/own")});
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.front()["active"], true) << "it is marked as the player's own";

    ASSERT_TRUE(ScrollIntoView(driver, row)) << "the row, after the fifty that ship, shows";
    driver.Run({"click " + Quoted(row)});
    WaitForLoading(driver, row, 100);
    // File notes 60, 64, 67 fold to 24, 28, 31: keys 0, 4 and 7 with the keyboard in octave 2.
    for (const char* key : {"left_octave/btn_c", "left_octave/btn_e", "left_octave/btn_g"}) {
      SCOPED_TRACE(key);
      const std::set<std::string> lit = WaitForLitKeys(driver, 3.0);
      ASSERT_EQ(lit.size(), 1u);
      EXPECT_THAT(*lit.begin(), ::testing::EndsWith(key));
      driver.Run({"click " + Quoted(*lit.begin())});
    }
    driver.Run({"frames 30"});
    EXPECT_TRUE(LitKeys(driver).empty()) << "the song is over";
    EXPECT_EQ(driver.Finish(), 0);
  }
  ScriptPipe restarted(PIANINO_BINARY, InstrumentFlags(data.path()));
  restarted.Run({"frames 2"});
  EXPECT_EQ(restarted.Run({"dump " + Quoted(row + "/own")}).size(), 1u)
      << "the song is listed again";
  EXPECT_EQ(restarted.Finish(), 0);
}

// A song of three notes named `title`, written to `folder`/`file`.
std::string WriteSong(const engine::testing::TempFolder& folder, const std::string& file,
                      const std::string& title, int firstNote) {
  using namespace testing;
  const Bytes song =
      Format0(Cat({TrackName(title), NoteOn(0, 0, firstNote, 90), NoteOff(480, 0, firstNote),
                   NoteOn(0, 0, firstNote + 2, 90), NoteOff(480, 0, firstNote + 2)}));
  return folder.Write(file, std::string(song.begin(), song.end())).string();
}

// The titles of the song rows.
std::set<std::string> SongRows(ScriptPipe& driver) {
  const std::string list = "/parentMidiFiles/";
  std::set<std::string> titles;
  for (const nlohmann::json& line : driver.Run({"dump parentMidiFiles"})) {
    const std::string path = line["path"];
    const std::size_t at = path.find(list);
    if (at == std::string::npos) continue;
    const std::string title = path.substr(at + list.size());
    if (title.find('/') == std::string::npos) titles.insert(title);
  }
  return titles;
}

// The dump line of `path`, or null when there is no such object.
nlohmann::json DumpOf(ScriptPipe& driver, const std::string& path) {
  const auto dumped = driver.Run({"dump " + Quoted(path)});
  return dumped.empty() ? nlohmann::json() : dumped.front();
}

// Whether the middle of the row at `path` is within the songs list's view.
bool InView(ScriptPipe& driver, const std::string& path) {
  const nlohmann::json row = DumpOf(driver, path);
  if (row.is_null()) return false;
  const nlohmann::json list = DumpOf(driver, "songs_list")["rect"];
  const double centre = row["rect"]["y"].get<double>() + row["rect"]["h"].get<double>() / 2;
  return centre > list["y"].get<double>() &&
         centre < list["y"].get<double>() + list["h"].get<double>();
}

TEST(SongsHeadlessTest, ImportedSongsAreAllListedTheLastChosenInViewAndRemovedAfterAsking) {
  engine::testing::TempFolder data, downloads;
  const std::string alpha = WriteSong(downloads, "a.mid", "Alpha Walk", 60);
  const std::string beta = WriteSong(downloads, "b.mid", "Beta Walk", 64);
  const std::string alphaRow = "parentMidiFiles/Alpha Walk";
  const std::string betaRow = "parentMidiFiles/Beta Walk";
  {
    ScriptPipe driver(PIANINO_BINARY,
                      InstrumentFlags(data.path(), {"--import", alpha, "--import", beta}));
    driver.Run({"frames 2", "click songs_open", "wait 0.5"});
    ASSERT_FALSE(DumpOf(driver, alphaRow).is_null()) << "the first file is imported too";
    ASSERT_FALSE(DumpOf(driver, betaRow).is_null());
    EXPECT_TRUE(InView(driver, betaRow)) << "the last song imported shows without scrolling";
    EXPECT_NE(DumpOf(driver, betaRow)["image"]["color"], DumpOf(driver, alphaRow)["image"]["color"])
        << "it is marked as the one chosen";

    driver.Run({"click " + Quoted(betaRow + "/remove/ask"), "frames 2"});
    EXPECT_EQ(DumpOf(driver, betaRow + "/remove/label")["text"]["text"], "Remove?");
    EXPECT_EQ(DumpOf(driver, betaRow + "/remove/ask")["active"], false);
    driver.Run({"wait 5"});
    EXPECT_EQ(DumpOf(driver, betaRow + "/remove/ask")["active"], true)
        << "the question goes unanswered";
    EXPECT_TRUE(SongRows(driver).contains("Beta Walk")) << "the song stays until the answer";

    driver.Run({"click " + Quoted(betaRow + "/remove/ask"), "frames 2",
                "click " + Quoted(betaRow + "/remove"), "frames 2"});
    EXPECT_FALSE(SongRows(driver).contains("Beta Walk")) << "the song goes on the answer";
    EXPECT_EQ(driver.Finish(), 0);
  }
  ScriptPipe again(PIANINO_BINARY, InstrumentFlags(data.path(), {"--import", alpha}));
  again.Run({"frames 2"});
  const std::set<std::string> rows = SongRows(again);
  EXPECT_TRUE(rows.contains("Alpha Walk"));
  EXPECT_FALSE(rows.contains("Alpha Walk (2)")) << "the same file replaces its song";
  EXPECT_FALSE(rows.contains("Beta Walk"));
  EXPECT_EQ(again.Finish(), 0);
}

// As a file manager or the desktop entry opens files with the program: each is imported, and the
// songs panel opens by itself on the first, marked and in view.
TEST(SongsHeadlessTest, FilesOpenedWithTheProgramOpenTheSongsPanelOnTheFirst) {
  engine::testing::TempFolder data, downloads;
  const std::string alpha = WriteSong(downloads, "a.mid", "Alpha Walk", 60);
  const std::string beta = WriteSong(downloads, "b.mid", "Beta Walk", 64);
  const std::string alphaRow = "parentMidiFiles/Alpha Walk";
  const std::string betaRow = "parentMidiFiles/Beta Walk";
  ScriptPipe driver(PIANINO_BINARY, InstrumentFlags(data.path(), {alpha, beta}));
  driver.Run({"frames 2", "wait 0.5"});
  EXPECT_EQ(DumpOf(driver, "songs_open")["active"], false) << "the songs panel is open";
  EXPECT_EQ(DumpOf(driver, "songs_close")["active"], true);
  ASSERT_FALSE(DumpOf(driver, betaRow).is_null()) << "every file is imported";
  EXPECT_TRUE(InView(driver, alphaRow)) << "the first file's song shows without scrolling";
  const nlohmann::json unmarked = DumpOf(driver, kRow)["image"]["color"];
  EXPECT_NE(DumpOf(driver, alphaRow)["image"]["color"], unmarked)
      << "it is marked as the one chosen";
  EXPECT_EQ(DumpOf(driver, betaRow)["image"]["color"], unmarked) << "and no other";
  EXPECT_EQ(driver.Finish(), 0);
}

TEST(SongsHeadlessTest, AnImportedBandLightsOnlyItsPianoAndTheRowNamesTheHands) {
  engine::testing::TempFolder data, downloads;
  const testing::Bytes band = testing::PianoAndGuitar();
  const std::string file =
      downloads.Write("band.mid", std::string(band.begin(), band.end())).string();
  const std::string row = "parentMidiFiles/Song";
  ScriptPipe driver(PIANINO_BINARY, InstrumentFlags(data.path(), {"--import", file}));
  driver.Run({"frames 2", "click songs_open", "wait 0.5"});
  const auto right = driver.Run({"dump " + Quoted(row + "/right_hand/label")});
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right.front()["text"]["text"], "Right: Song");
  ASSERT_TRUE(ScrollIntoView(driver, row));
  driver.Run({"click " + Quoted(row)});
  WaitForLoading(driver, row, 100);
  // The piano's c5 e5 g5, one key a group; the guitar's six notes sound and light nothing.
  for (const char* key : {"right_octave/btn_c", "right_octave/btn_e", "right_octave/btn_g"}) {
    SCOPED_TRACE(key);
    const std::set<std::string> lit = WaitForLitKeys(driver, 3.0);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_THAT(*lit.begin(), ::testing::EndsWith(key));
    driver.Run({"click " + Quoted(*lit.begin())});
  }
  driver.Run({"wait 2"});
  EXPECT_TRUE(LitKeys(driver).empty()) << "the song is over: the band is not waited for";
  EXPECT_EQ(driver.Finish(), 0);
}

}  // namespace
}  // namespace pianino
