/*
 * Drives the log console without drawing it: the tests set its public fields, call Pass with a
 * screen size, and read back visibility, stored settings and the message list. The path under test
 * runs from ButtonLogger's taps to the rilLoggerEnable flag, from there to the prompt or straight
 * to the window, and from the visible window to the log hook. The RilLogger setting decides
 * whether a console starts unlocked, so tests that need that write it before Start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/button_logger.h"
#include "services/ril_logger_console.h"

namespace pianino {
namespace {

using engine::LogType;
using engine::SettingsStore;

constexpr const char* kCode = "testcod1@23";

class ConsoleTest : public ::testing::Test {
 protected:
  // Settings live in memory and open before a test can create a console, whose start depends on
  // them.
  ConsoleTest() {
    SettingsStore::OpenInMemory();
    RilLoggerConsole::SetAccessCode(kCode);
  }
  ~ConsoleTest() override { SettingsStore::Close(); }

  // The plugin host's object, made as at a start.
  RilLoggerConsole& Start() {
    engine::SceneObject* object = engine::SceneObject::Create("RilLogger");
    return *object->AddComponent<RilLoggerConsole>();
  }
  // The console passed in is gone after the tick, so callers must not use it again; what was
  // stored in the settings remains for the next Start.
  void Restart(RilLoggerConsole& console) {
    engine::Object::Destroy(&console.sceneObject());
    engine.Tick();
  }
  // Taps no button: it raises the flag that ButtonLogger raises on a sixth tap and runs one pass
  // to act on it.
  void SixTaps(RilLoggerConsole& console) {
    RilLoggerConsole::rilLoggerEnable = true;
    console.Pass(1920, 1080);
  }

  engine::Engine engine;
  engine::testing::LogCapture log;
};

TEST_F(ConsoleTest, TheRightCodeUnlocksAtOnceAndForLaterStarts) {
  RilLoggerConsole* console = &Start();
  EXPECT_FALSE(console->visible);
  SixTaps(*console);
  ASSERT_TRUE(console->password) << "locked: the prompt";

  // One character short here and one too long below, so that neither a prefix nor a longer text
  // passes for the code.
  console->passwordForConsole = "testcod1@2";
  console->Pass(1920, 1080);
  EXPECT_TRUE(console->password) << "a wrong code leaves the prompt open";
  EXPECT_FALSE(console->visible);
  console->passwordForConsole = std::string(kCode) + "4";
  console->Pass(1920, 1080);
  EXPECT_TRUE(console->password);
  EXPECT_TRUE(log.Messages(LogType::Info).empty() && log.Messages(LogType::Error).empty())
      << "nothing is logged";

  console->passwordForConsole = kCode;
  console->Pass(1920, 1080);
  EXPECT_FALSE(console->password);
  EXPECT_TRUE(console->visible);
  EXPECT_EQ(console->passwordForConsole, "");
  EXPECT_EQ(SettingsStore::GetString("RilLogger"), "true");
  engine::Log::Info("shown in the console");
  EXPECT_EQ(RilLoggerConsole::logs().back().message, "shown in the console");

  Restart(*console);
  console = &Start();
  EXPECT_TRUE(console->visible) << "unlocked: no prompt at the next start";
  EXPECT_FALSE(console->password);

  // Close forgets the unlock, unlike hiding by taps, which needs no code to undo.
  console->Close();
  EXPECT_FALSE(console->visible);
  EXPECT_FALSE(SettingsStore::HasKey("RilLogger"));
  SixTaps(*console);
  EXPECT_TRUE(console->password) << "closed: the prompt again";
}

TEST_F(ConsoleTest, SixTapsWhileUnlockedHideAndShowTheWindowAndItsHook) {
  SettingsStore::SetString("RilLogger", "true");
  RilLoggerConsole& console = Start();
  ASSERT_TRUE(console.visible);
  SixTaps(console);
  EXPECT_FALSE(console.visible);
  RilLoggerConsole::ClearLogs();
  engine::Log::Info("while hidden");
  EXPECT_TRUE(RilLoggerConsole::logs().empty()) << "the hook is off while hidden";
  SixTaps(console);
  EXPECT_TRUE(console.visible);
  engine::Log::Info("while shown");
  // Exactly one: showing the window again must not leave the hook attached twice.
  EXPECT_EQ(RilLoggerConsole::logs().size(), 1u);
}

TEST_F(ConsoleTest, AMessageLoggedOnAWorkerThreadAppearsInTheList) {
  SettingsStore::SetString("RilLogger", "true");
  Start();
  RilLoggerConsole::ClearLogs();
  // Joined first, so the message is logged before the tick; the list is read only after a frame on
  // the main thread.
  std::thread([] { engine::Log::Warning("decoded on a worker"); }).join();
  engine.Tick();
  ASSERT_FALSE(RilLoggerConsole::logs().empty());
  EXPECT_EQ(RilLoggerConsole::logs().back().message, "decoded on a worker");
  EXPECT_EQ(RilLoggerConsole::logs().back().type, LogType::Warning);
}

TEST_F(ConsoleTest, ASecondConsoleRemovesItself) {
  RilLoggerConsole& first = Start();
  Start();
  engine.Tick();
  EXPECT_EQ(RilLoggerConsole::Instance.get(), &first);
  int consoles = 0;
  for (engine::SceneObject* root : engine::Engine::Current().Roots()) {
    if (root->GetComponent<RilLoggerConsole>() != nullptr) ++consoles;
  }
  EXPECT_EQ(consoles, 1);
}

TEST_F(ConsoleTest, TheWindowTakesItsSizeFromTheScreenAndTheSizeToggle) {
  struct Case {
    int width, height;
    WindowSize size;
    engine::Rect expected;
  };
  // A margin of 20 on each side turns 1920 into 1880. A fifteenth of that longer side, about
  // 125.3, comes off the height, except in the portrait half size, whose height is 960 - 40 = 920.
  // In landscape the half size halves the width instead, also to 920, and keeps the full height.
  const Case cases[] = {
      {1920, 1080, WindowSize::FullScreen, {20, 20, 1880, 1040 - 1880 / 15.0f}},
      {1920, 1080, WindowSize::HalfSize, {20, 20, 920, 1040 - 1880 / 15.0f}},
      {1080, 1921, WindowSize::HalfSize, {20, 20, 1040, 920}},  // 1921 / 2 is 960
      {1080, 1920, WindowSize::FullScreen, {20, 20, 1040, 1880 - 1880 / 15.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    RilLoggerConsole console;
    console.windowSize = c.size;
    console.LayoutWindow(c.width, c.height);
    EXPECT_FLOAT_EQ(console.windowRect.x, c.expected.x);
    EXPECT_FLOAT_EQ(console.windowRect.y, c.expected.y);
    EXPECT_FLOAT_EQ(console.windowRect.width, c.expected.width);
    EXPECT_FLOAT_EQ(console.windowRect.height, c.expected.height);
  }
}

TEST_F(ConsoleTest, RowsShowTheFullOrCollapsedListInTheColourOfTheirType) {
  RilLoggerConsole console;
  RilLoggerConsole::AddLog({"[2024-01-01 10:00:00] ", "fine", "at A", LogType::Info});
  // Three equal errors fold into one row, so five messages become three rows when collapsed and
  // the error row counts 3.
  for (int i = 0; i < 3; ++i) {
    RilLoggerConsole::AddLog({"[2024-01-01 10:00:01] ", "broken", "at B", LogType::Error});
  }
  RilLoggerConsole::AddLog({"", "careful", "at C", LogType::Warning});

  const auto full = console.Rows();
  ASSERT_EQ(full.size(), 5u);
  EXPECT_EQ(full[0].text, "[2024-01-01 10:00:00] fine");
  EXPECT_EQ(full[0].color, engine::Color::White());
  EXPECT_FALSE(full[0].count.has_value());

  console.isCollapsed = true;
  const auto collapsed = console.Rows();
  ASSERT_EQ(collapsed.size(), 3u);
  // Collapsed rows leave out the time, which can differ between the messages they join.
  EXPECT_EQ(collapsed[1].text, "broken");
  EXPECT_EQ(collapsed[1].color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(collapsed[1].count, 3);
  EXPECT_TRUE(collapsed[2].color.r == 1.0f && collapsed[2].color.g > 0.9f &&
              collapsed[2].color.b < 0.1f)
      << "yellow";

  console.showStackTrace = true;
  EXPECT_EQ(console.Rows()[1].text, "at B");
}

TEST_F(ConsoleTest, TheHiddenButtonAsksOnEverySixthTapAndForgetsTapsWhenDisabled) {
  engine::SceneObject* object = engine::SceneObject::Create("octave_tap");
  // Built inactive, so the image and button are in place before the object turns on and the
  // picture is checked.
  object->SetActiveOwn(false);
  auto* image = object->AddComponent<engine::Image>();
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<ButtonLogger>();
  object->SetActiveOwn(true);
  EXPECT_EQ(image->color.a, 0.0f) << "an invisible tap area";

  for (int tap = 1; tap <= 5; ++tap) button->onClick.Invoke();
  EXPECT_FALSE(RilLoggerConsole::rilLoggerEnable);
  object->SetActiveOwn(false);
  object->SetActiveOwn(true);
  // Without the reset in OnEnable this would be the sixth tap; it counts as the first, so five
  // more are needed.
  button->onClick.Invoke();
  EXPECT_FALSE(RilLoggerConsole::rilLoggerEnable) << "the count starts again when enabled";
  for (int tap = 2; tap <= 5; ++tap) button->onClick.Invoke();
  EXPECT_FALSE(RilLoggerConsole::rilLoggerEnable);
  button->onClick.Invoke();
  EXPECT_TRUE(RilLoggerConsole::rilLoggerEnable) << "the sixth tap";
  // Back at zero, so the next request takes six taps again.
  EXPECT_EQ(object->GetComponent<ButtonLogger>()->taps(), 0);
}

}  // namespace
}  // namespace pianino
