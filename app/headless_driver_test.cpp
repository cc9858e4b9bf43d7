/*
 * Runs short scripts against the gallery scene and checks the exit code, the standard output and
 * the standard error they leave. Drive does the shared work: it opens a headless session, lets the
 * test change the scene, runs the script unpaced and returns the captured text as a DriverRun.
 * Many checks compare messages word for word, so rewording one in the driver means changing it
 * here too. Others rest on the gallery's object names, layout and colours.
 */
#include "app/headless_driver.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/scenes.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/testing/audio_fixtures.h"
#include "engine/core/scene_object.h"
#include "engine/storage/testing/temp_folder.h"
#include "engine/ui/builders.h"

namespace pianino {
namespace {

namespace fs = std::filesystem;

// What a program that starts the app would see. When the session does not open, exitCode is 1 and
// err holds the reason.
struct DriverRun {
  int exitCode;
  std::string out;
  std::string err;
};

// The gallery scene under the driver, in this process, with a fresh data folder; `arrange`
// changes the scene before the script runs.
DriverRun Drive(const std::string& script, const std::function<void()>& arrange = {},
                bool realtimeAudio = false) {
  // Declared before the session so that it is destroyed after it: the folder outlasts its user.
  const engine::testing::TempFolder data;
  Options options;
  options.headless = true;
  options.realtimeAudio = realtimeAudio;
  options.scene = *FindScene("UiGallery");
  options.dataDir = data.path();
  options.seed = 1;
  std::istringstream lines(script);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  int code = 0;
  {
    auto session = Session::Open(options);
    if (!session) return {1, "", session.error().message};
    // Runs once the session is open and before the first line, so the scene's objects can already
    // be found by path.
    if (arrange) arrange();
    code = HeadlessDriver(*session.value(), /*paced=*/false).Run(std::nullopt, &lines);
  }
  // Read after the block above has closed the session, so that text printed while it closes is
  // included.
  std::string out = ::testing::internal::GetCapturedStdout();
  return {code, std::move(out), ::testing::internal::GetCapturedStderr()};
}

// A break at the end adds no empty entry: "a\nb\n" gives two lines, so sizes in the tests are
// counts of printed lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns 0xRRGGBB whatever the surface's own layout: red 0x73, green 0xC0 and blue 0x73 give
// 0x73C073. The point must lie inside the picture, as nothing here checks it.
Uint32 PixelAt(SDL_Surface* picture, int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  SDL_LockSurface(picture);
  // Rows may be padded, so the step from one to the next is the pitch and not the width times the
  // pixel size.
  const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
  Uint32 raw = 0;
  // Copies just the bytes of this pixel into a zeroed value, so a three-byte pixel at the end of
  // the data is not read past.
  std::memcpy(&raw, row + x * picture->format->BytesPerPixel, picture->format->BytesPerPixel);
  SDL_UnlockSurface(picture);
  SDL_GetRGB(raw, picture->format, &r, &g, &b);
  return (r << 16) | (g << 8) | b;
}

TEST(HeadlessDriverTest, ClicksAButtonDumpsItsLabelAndTakesAScreenshot) {
  const fs::path shot = fs::path(::testing::TempDir()) / "pianino-gallery.png";
  // A picture left by an earlier run would otherwise let the test pass without a new one being
  // saved.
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
  // One line each from the click, the dump of a single object and the echo; frames and screenshot
  // print nothing here.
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
  // The background prints nothing, yet its line does not fail. Pointer 1 is down, so it sounds
  // btn_c1 and then btn_d1 as it enters; btn_e1 is entered by pointer 0, which is not down, and
  // stays silent. The last entry comes from the touch at pixel 100, 900, which lands on btn_c1.
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"key btn_c1", "key btn_d1", "key btn_c1"}));
}

TEST(HeadlessDriverTest, ANameInAnotherEncodingIsDumpedWithAReplacementCharacter) {
  // The byte E9 on its own is not valid UTF-8, which JSON text needs. The dump has to replace it
  // with EF BF BD, the UTF-8 form of U+FFFD, and the echo shows that the script went on
  // afterwards.
  const DriverRun run = Drive("dump\necho done\n", [] { engine::SceneObject::Create("caf\xE9"); });
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "done");
  EXPECT_EQ(
      std::count(lines.begin(), lines.end(), "{\"active\":true,\"path\":\"caf\xEF\xBF\xBD\"}"), 1)
      << run.out;
}

// Two cases end in an echo that would print "unreached" if the script went on. The case with a
// blank line and a comment shows that both are counted. The last case is no error: quit gives its
// own code and leaves standard error empty.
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
      {"jump\n", 2, "script line 1: unknown command jump: jump\n"},
      {"frames\n", 2, "script line 1: wrong number of words: frames N: frames\n"},
      {"click a b\n", 2, "script line 1: wrong number of words: click PATH: click a b\n"},
      {"key z\n", 2, "script line 1: wrong number of words: key NAME down|up: key z\n"},
      {"down play x\n", 2, "script line 1: down wants a pointer id (0, 1, ...), not x\n"},
      {"dump nothing_here\n", 2, "no object: nothing_here\n"},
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

// A box laid over the Play button, drawn after it, as a tab may lie over a control.
void CoverThePlayButton() {
  engine::SceneObject* canvas = engine::SceneObject::Find("canvas");
  // A fatal assertion leaves just the function it stands in, and it compiles only in one that
  // returns void.
  ASSERT_NE(canvas, nullptr);
  engine::Image* cover = engine::ui::MakeImage("cover", *canvas, engine::Color::Rgb(0, 0, 0));
  static_cast<engine::UiRect&>(cover->node()).Place({0.5f, 1}, {120, 60}, {-200, -180});
}

TEST(HeadlessDriverTest, APressOnACoveredObjectFailsNamingWhatCoversIt) {
  // The check does not depend on the pointer's state: pointers 1 and 2 were not pressed before,
  // and their lines fail in the same way.
  for (const char* command : {"click play", "down play", "up play 1", "enter play 2"}) {
    SCOPED_TRACE(command);
    const DriverRun run = Drive(std::string(command) + "\necho unreached\n", CoverThePlayButton);
    EXPECT_EQ(run.exitCode, 2);
    // The covered object appears as the script wrote it, the one on top by its full path.
    EXPECT_EQ(run.err, "script line 1: covered: play by canvas/cover\n");
    EXPECT_EQ(run.out, "") << "the button took nothing and the script stopped";
  }
  // Uncovered, the same button takes the click; moving off it needs no view of it.
  const DriverRun uncovered = Drive("click play\n");
  EXPECT_EQ(uncovered.exitCode, 0) << uncovered.err;
  EXPECT_EQ(uncovered.out, "play clicked 1\n");
  const DriverRun leave = Drive("leave play\n", CoverThePlayButton);
  EXPECT_EQ(leave.exitCode, 0) << leave.err;
}

TEST(HeadlessDriverTest, AListRowScrolledOutOfItsMaskIsOutOfReach) {
  // The visible row shows that a quoted name with a space works, and it makes the failing line
  // number 2. The centre of Song 30 lies outside the mask, so the hit test finds nothing there and
  // the message differs from the one for a covered object.
  const DriverRun run = Drive("click \"Song 1\"\nclick \"Song 30\"\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "row Song 1\n");
  EXPECT_EQ(run.err, "script line 2: out of reach: Song 30 takes no pointer at its centre\n");
}

TEST(HeadlessDriverTest, DumpsAnInactiveObjectAsInactive) {
  // The two paths take different forms, a bare name and a full path with a leading slash; both
  // have to find objects that are switched off.
  const DriverRun run = Drive("dump clicks\ndump /canvas/faded\n", [] {
    engine::SceneObject::Find("canvas/clicks")->SetActiveOwn(false);
    engine::SceneObject::Find("canvas/faded")->SetActiveOwn(false);
  });
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;  // clicks; faded and its caption
  const auto clicks = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(clicks["path"], "canvas/clicks");
  EXPECT_EQ(clicks["active"], false);
  EXPECT_EQ(clicks["text"]["text"], "clicks: 0");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["path"], "canvas/faded/caption");
  // The test switches off just the parent, so the caption's false reflects the state of the
  // objects above it.
  EXPECT_EQ(nlohmann::json::parse(lines[2])["active"], false);
}

TEST(HeadlessDriverTest, AudioNamesTheDeviceAndCountsItsVoicesAndLateBlocks) {
  struct Case {
    bool realtime;
    const char* device;
  };
  for (const Case& c : {Case{false, "offline"}, Case{true, "null"}}) {
    SCOPED_TRACE(c.device);
    int before = -1;
    const DriverRun run = Drive(
        "audio\n",
        [&before] {
          engine::Mixer& mixer = engine::AudioSystem::current()->mixer();
          // Voices the scene has already started are counted first, so the check below is for
          // three more and not for a fixed total.
          before = mixer.voiceCount();
          // Long enough that the voices are still sounding when the audio line counts them.
          const auto clip = engine::testing::MakeSine(48000 * 60, 2, 48000, 440, 0.1f);
          for (int i = 0; i < 3; ++i) mixer.Play({.clip = clip->data()});
        },
        c.realtime);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::smatch parts;
    // A named string, since the matches in parts point into it and are read further down.
    const std::string line = run.out.substr(0, run.out.find('\n'));
    ASSERT_TRUE(std::regex_match(
        line, parts, std::regex("audio: ([a-z]+) device, ([0-9]+) voices, ([0-9]+) late blocks")))
        << run.out;
    EXPECT_EQ(parts[1], c.device);
    EXPECT_EQ(std::stoi(parts[2]), before + 3);
    // The offline device is pulled by the frames, so it can never be late.
    if (!c.realtime) {
      // The count for the realtime device is left unchecked, as it may depend on how busy the
      // machine is.
      EXPECT_EQ(parts[3], "0");
    }
  }
}

}  // namespace
}  // namespace pianino
