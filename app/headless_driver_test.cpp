#include "app/headless_driver.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/testing/temp_folder.h"

namespace pianino {
namespace {

namespace fs = std::filesystem;

struct DriverRun {
  int exitCode;
  std::string out;
  std::string err;
};

// The gallery scene under the driver, in this process, with a fresh data folder.
DriverRun Drive(const std::string& script) {
  const engine::testing::TempFolder data;
  Options options;
  options.headless = true;
  options.scene = "UiGallery";
  options.dataDir = data.path();
  options.seed = 1;
  std::istringstream lines(script);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  int code = 0;
  {
    auto session = Session::Open(options);
    if (!session) return {1, "", session.error().message};
    code = HeadlessDriver(*session.value(), /*paced=*/false).Run(std::nullopt, &lines);
  }
  std::string out = ::testing::internal::GetCapturedStdout();
  return {code, std::move(out), ::testing::internal::GetCapturedStderr()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Uint32 PixelAt(SDL_Surface* picture, int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  SDL_LockSurface(picture);
  const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
  Uint32 raw = 0;
  std::memcpy(&raw, row + x * picture->format->BytesPerPixel, picture->format->BytesPerPixel);
  SDL_UnlockSurface(picture);
  SDL_GetRGB(raw, picture->format, &r, &g, &b);
  return (r << 16) | (g << 8) | b;
}

TEST(HeadlessDriverTest, ClicksAButtonDumpsItsLabelAndTakesAScreenshot) {
  const fs::path shot = fs::path(::testing::TempDir()) / "pianino-gallery.png";
  fs::remove(shot);
  const DriverRun run = Drive(
      "frames 2\n"
      "click play   # the counter's button\n"
      "dump canvas/clicks\n"
      "echo marker\n"
      "frames 1    # draws the counter's new text\n"
      "screenshot " +
      shot.string() + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0], "play clicked 1");
  const auto dump = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(dump["path"], "canvas/clicks");
  EXPECT_EQ(dump["text"]["text"], "clicks: 1");
  EXPECT_EQ(lines[2], "marker");

  SDL_Surface* picture = IMG_Load(shot.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  EXPECT_EQ(picture->w, 1920);
  EXPECT_EQ(picture->h, 1080);
  // Inside the Play button, away from its label: its green, highlighted as the mouse rests on it.
  EXPECT_EQ(PixelAt(picture, 640, 200), 0x73C073u);
  EXPECT_EQ(PixelAt(picture, 100, 900), 0xFFFFFFu);  // a released key
  SDL_FreeSurface(picture);
}

TEST(HeadlessDriverTest, PointersReachOnlyWhatAPersonCouldPress) {
  // The background takes no pointers; the faded box does. A glissando lights each key entered.
  const DriverRun run = Drive(
      "click background\n"
      "down btn_c1 1\n"
      "enter btn_d1 1\n"
      "up btn_d1 1\n"
      "enter btn_e1\n"
      "touch 100 900 2\n"
      "release 2\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"key btn_c1", "key btn_d1", "key btn_c1"}));
}

TEST(HeadlessDriverTest, ErrorsEndTheRunWithCodeTwoOnStandardError) {
  struct Case {
    const char* script;
    int exitCode;
    const char* error;
  };
  const Case cases[] = {
      {"click nothing_here\necho unreached\n", 2, "no object: nothing_here\n"},
      {"frames many\n", 2, "script line 1: frames wants a number of frames, not many\n"},
      {"\n# only a comment\nfly away\n", 2, "script line 3: unknown command fly: fly away\n"},
      {"click \"Song 3\n", 2, "script line 1: a quote is not closed: click \"Song 3\n"},
      {"key NoSuchKey down\n", 2,
       "script line 1: no key named NoSuchKey (SDL key names: z, Left, Space)\n"},
      {"quit 7\necho unreached\n", 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const DriverRun run = Drive(c.script);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(run.out.find("unreached"), std::string::npos);
  }
}

}  // namespace
}  // namespace pianino
