// The songs panel played through the program itself: pianino runs headless with its script on
// standard input, and this test answers what it prints as a player would. It clicks a song's
// row, reads the loading percentages from the row's label frame by frame, then finds the lit
// keys in `dump` and presses them, group after group. A song imported with --import is trained
// the same way, and a restart lists it again.
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/testing/temp_folder.h"
#include "instrument/testing/smf_bytes.h"

namespace pianino {
namespace {

// pianino --headless reading its script from a pipe and writing to another; nothing here waits
// on the network, so its frames run back to back.
class Driver {
 public:
  explicit Driver(const std::string& dataDir, std::vector<std::string> extra = {}) {
    std::vector<std::string> words{PIANINO_BINARY, "--headless", "--fast", "--language",
                                   "English",      "--scene",    "1",      "--data-dir",
                                   dataDir,        "--script",   "-"};
    words.insert(words.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("no pipes");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
      execv(PIANINO_BINARY, argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~Driver() {
    if (in_ != nullptr) std::fclose(in_);
    if (out_ != nullptr) std::fclose(out_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Sends the commands and gives the dump lines they printed, as JSON.
  std::vector<nlohmann::json> Run(const std::vector<std::string>& commands) {
    for (const std::string& command : commands) std::fprintf(in_, "%s\n", command.c_str());
    std::fprintf(in_, "echo %s\n", kDone);
    std::fflush(in_);
    std::vector<nlohmann::json> dumped;
    char buffer[8192];
    while (std::fgets(buffer, sizeof buffer, out_) != nullptr) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      if (line == kDone) return dumped;
      if (line.starts_with("{\"")) dumped.push_back(nlohmann::json::parse(line));
    }
    ADD_FAILURE() << "pianino ended before answering";
    return dumped;
  }

  // Ends the script and gives the exit code.
  int Finish() {
    std::fclose(in_);
    in_ = nullptr;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static constexpr const char* kDone = "@@done";
  pid_t pid_ = 0;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

const std::string kRow = "parentMidiFiles/Ode to Joy";

// A script word for a path with blanks.
std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

std::string LoadingLabel(Driver& driver, const std::string& row = kRow) {
  const auto dumped = driver.Run({"dump " + Quoted(row + "/loading")});
  return dumped.empty() ? "<no label>" : dumped.front()["text"]["text"].get<std::string>();
}

// The paths of the keys that show a lit picture and take presses.
std::set<std::string> LitKeys(Driver& driver) {
  std::set<std::string> lit;
  for (const auto& line : driver.Run({"dump left_octave", "dump right_octave"})) {
    if (!line.contains("image") || line["image"]["sprite"].is_null()) continue;
    const std::string sprite = line["image"]["sprite"];
    if (sprite.ends_with("_lit") && line["image"]["takesPointer"]) lit.insert(line["path"]);
  }
  return lit;
}

// Runs frames until some key is lit and clickable, for at most `seconds`.
std::set<std::string> WaitForLitKeys(Driver& driver, double seconds) {
  for (double waited = 0; waited < seconds; waited += 0.1) {
    std::set<std::string> lit = LitKeys(driver);
    if (!lit.empty()) return lit;
    driver.Run({"wait 0.1"});
  }
  return {};
}

TEST(SongsHeadlessTest, ClickASongThenPlayItsFirstGroupsByTheLitKeys) {
  engine::testing::TempFolder data;
  Driver driver(data.path());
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
    const std::set<std::string> lit = WaitForLitKeys(driver, 3.0);
    ASSERT_FALSE(lit.empty()) << "the next group never lit";
    std::vector<std::string> presses;
    for (const std::string& key : lit) presses.push_back("click " + Quoted(key));
    driver.Run(presses);
    EXPECT_TRUE(LitKeys(driver).empty()) << "every lit key took its press";
  }
  EXPECT_EQ(driver.Finish(), 0);
}

// Runs frames until the row's loading label is empty, for at most `frames`.
void WaitForLoading(Driver& driver, const std::string& row, int frames) {
  for (int frame = 0; frame < frames && !LoadingLabel(driver, row).empty(); ++frame) {
    driver.Run({"frames 1"});
  }
}

// Drags the song list up, as a finger would, until the row's centre shows in it.
bool ScrollIntoView(Driver& driver, const std::string& row) {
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
    Driver driver(data.path(), {"--import", file});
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
  Driver restarted(data.path());
  restarted.Run({"frames 2"});
  EXPECT_EQ(restarted.Run({"dump " + Quoted(row + "/own")}).size(), 1u)
      << "the song is listed again";
  EXPECT_EQ(restarted.Finish(), 0);
}

}  // namespace
}  // namespace pianino
