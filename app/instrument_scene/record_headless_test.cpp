// The record button on a 4:3 screen, through the program itself: the script
// scripts/record_take_4x3.txt touches the button's centre to start a take and again to stop it.
// The touches must land on the button, the take be saved and listed, and the songs panel stay
// closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/instrument_scene/testing/script_run.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

struct Point {
  float x, y;
};

// Where the script touches the screen.
std::vector<Point> TouchesIn(const std::string& script) {
  std::ifstream in(script);
  std::vector<Point> touches;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string command;
    Point at{};
    if (words >> command && command == "touch" && words >> at.x >> at.y) touches.push_back(at);
  }
  return touches;
}

std::vector<std::filesystem::path> Recordings(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".wav") found.push_back(entry.path());
  }
  return found;
}

double SecondsOf(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  if (in == nullptr) return -1;
  sf_close(in);
  return static_cast<double>(info.frames) / info.samplerate;
}

TEST(RecordHeadlessTest, TouchesAtTheButtonsCentreRecordATakeOnA4To3Screen) {
  engine::testing::TempFolder data;
  const testing::ScriptRun run = testing::RunScript(
      PIANINO_BINARY,
      "--fast --scene 1 --screen 1024x768 --data-dir '" + data.path().string() + "'",
      RECORD_SCRIPT);
  ASSERT_EQ(run.exitCode, 0);

  ASSERT_FALSE(run.dumps.at("button:").empty());
  const nlohmann::json& button = run.dumps.at("button:").front();  // then what lies on it
  ASSERT_EQ(button["path"], "Canvas/top_bar/btn_record");
  const nlohmann::json& rect = button["rect"];
  const float centreX = rect["x"].get<float>() + rect["w"].get<float>() / 2;
  const float centreY = rect["y"].get<float>() + rect["h"].get<float>() / 2;
  const std::vector<Point> touches = TouchesIn(RECORD_SCRIPT);
  ASSERT_EQ(touches.size(), 2u);
  for (const Point& touch : touches) {
    EXPECT_NEAR(touch.x, centreX, 1.0f) << "the script touches the record button's centre";
    EXPECT_NEAR(touch.y, centreY, 1.0f);
  }

  const std::vector<std::filesystem::path> takes = Recordings(data.path());
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_NEAR(SecondsOf(takes.front()), 2.0, 0.2);

  const auto& after = run.dumps.at("after:");
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front()["path"], "Canvas/top_bar/songs_open");
  EXPECT_TRUE(after.front()["active"]) << "the songs panel stayed closed";
  // The list's own rows, not the parts inside them.
  const std::string list = "parenlRecList/";
  int rows = 0;
  for (const nlohmann::json& line : after) {
    const std::string path = line["path"];
    const std::size_t at = path.find(list);
    if (at != std::string::npos && path.find('/', at + list.size()) == std::string::npos &&
        line["active"]) {
      ++rows;
    }
  }
  EXPECT_EQ(rows, 1) << "the take is listed";
}

}  // namespace
}  // namespace pianino
