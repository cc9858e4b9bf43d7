// The panels as the instrument screen builds them: closed at start and out of reach, each tab
// sliding its panel into the panel area above the other panels, and no panel, open or closed,
// ever over the keys or the top bar, on small and large screens alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/instrument_scene/instrument_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scenes.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace pianino {
namespace {

using engine::SceneObject;

// A screen the scene is built on, or resized to once built (as a window is), with its safe area
// (none: the whole screen).
struct ScreenCase {
  int width, height;
  engine::Rect safeArea{};
  bool resized = false;

  engine::Rect Safe() const {
    return safeArea.width > 0
               ? safeArea
               : engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
  }
};

class PanelsViewTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    engine::AudioSystem::StartOffline();
    const ScreenCase& screen = GetParam();
    if (!screen.resized) Resize(screen);
    engine::Scenes::Register(kInstrumentSceneIndex, kInstrumentSceneName, BuildInstrumentScene);
    engine.SwitchSceneNow(kInstrumentSceneIndex);
    engine.Tick();
    if (screen.resized) {
      Resize(screen);
      engine.Tick();
    }
  }
  void Resize(const ScreenCase& screen) {
    ui.Resize(screen.width, screen.height);
    engine::Screen::SetSafeArea(screen.Safe());
  }
  // The safe area in screen pixels, y down.
  engine::Rect SafeOnScreen() {
    const engine::Rect safe = GetParam().Safe();
    return {safe.x, GetParam().height - safe.yMax(), safe.width, safe.height};
  }
  void TearDown() override { engine::AudioSystem::Shutdown(); }

  SceneObject& Object(const std::string& path) {
    SceneObject* found = SceneObject::Find(path);
    if (found == nullptr) throw std::runtime_error("no object " + path);
    return *found;
  }
  engine::Rect ScreenRect(const std::string& path) {
    return static_cast<engine::UiRect&>(Object(path).node()).screenRect();
  }
  // A click and half a second for the slide.
  void Click(const std::string& path) {
    ASSERT_TRUE(ui.pointers().PressObject(1, Object(path))) << path;
    ui.pointers().ReleasePointer(1);
    for (int frame = 0; frame < 30; ++frame) engine.Tick();
  }
  // What a pointer at the middle of the panel area reaches, by the names up to the panel.
  bool MiddleOfTheAreaReaches(const std::string& panel) {
    SceneObject* hit = ui.pointers().HitTest(ScreenRect("panel_area").center());
    for (SceneObject* at = hit; at != nullptr; at = at->parentObject()) {
      if (at->name() == panel) return true;
    }
    return false;
  }

  engine::testing::LogCapture quiet;  // the scene runs without sample banks
  engine::Engine engine;
  engine::UiSystem ui{nullptr, 1920, 1080};
};

TEST_P(PanelsViewTest, EachTabSlidesItsPanelIntoTheAreaAndOutAgain) {
  const engine::Rect area = ScreenRect("panel_area");
  const engine::Rect keys = ScreenRect("keyboard_area");
  ASSERT_LE(area.yMax(), keys.y + 0.5f) << "the panel area lies above the keys";
  for (const char* prefix : {"songs", "chords", "records"}) {
    SCOPED_TRACE(prefix);
    const std::string panel = std::string(prefix) + "_panel";
    EXPECT_FALSE(MiddleOfTheAreaReaches(panel)) << "closed";

    Click(std::string(prefix) + "_open");
    const engine::Rect open = ScreenRect(panel);
    EXPECT_GE(open.y, area.y - 0.5f);
    EXPECT_LE(open.yMax(), area.yMax() + 0.5f) << "not over the keys";
    EXPECT_TRUE(MiddleOfTheAreaReaches(panel));
    EXPECT_EQ(Object(panel).node().order(), 2) << "above the other panels";

    Click(std::string(prefix) + "_close");
    EXPECT_LE(ScreenRect(panel).yMax(), area.y + 0.5f) << "gone above the area";
    EXPECT_FALSE(MiddleOfTheAreaReaches(panel));
  }
}

// Each control of the bar, with the part of it that takes a touch: a finger at that part's
// centre must reach it and nothing else.
struct BarControl {
  const char* name;
  std::vector<const char*> touched;  // empty for a label, which takes no touch
};

TEST_P(PanelsViewTest, TheTopBarsControlsNeitherOverlapNorCoverEachOther) {
  const BarControl controls[] = {
      {"effect", {"effect_prev", "effect_next"}},
      {"octave", {"octave_down", "octave_up"}},
      {"btn_record", {"btn_record"}},
      {"rec_time", {}},  // hidden while nothing is recorded; its place is kept all the same
      {"songs_open", {"songs_open"}},
      {"chords_open", {"chords_open"}},
      {"records_open", {"records_open"}},
      {"help_open", {"help_open"}}};
  SceneObject& top = Object("top_bar");
  const auto rectOf = [&top](const char* name) {
    return static_cast<engine::UiRect*>(top.node().Find(name))->screenRect();
  };
  const engine::Rect bar = ScreenRect("top_bar");
  for (std::size_t i = 0; i < std::size(controls); ++i) {
    const engine::Rect rect = rectOf(controls[i].name);
    SCOPED_TRACE(controls[i].name);
    EXPECT_GE(rect.x, bar.x);
    EXPECT_LE(rect.xMax(), bar.xMax());
    for (std::size_t j = i + 1; j < std::size(controls); ++j) {
      EXPECT_EQ(engine::Rect::Intersection(rect, rectOf(controls[j].name)).width, 0)
          << "overlaps " << controls[j].name;
    }
    if (i + 1 < std::size(controls)) {
      EXPECT_LE(rect.xMax(), rectOf(controls[i + 1].name).x) << "before " << controls[i + 1].name;
    }
    for (const char* part : controls[i].touched) {
      EXPECT_EQ(ui.pointers().HitTest(ScreenRect(part).center()), &Object(part)) << part;
    }
    if (controls[i].touched.empty()) {
      EXPECT_EQ(ui.pointers().HitTest(rect.center()), nullptr) << "a touch on the label is lost";
    }
  }
}

// The "?" opens the help over the whole screen, inside it on every screen, taking the pointers
// that would otherwise reach the keys; its close button takes it away again.
TEST_P(PanelsViewTest, TheHelpWindowOpensInsideTheScreenAndCloses) {
  SceneObject& window = Object("Canvas").node().Find("help_window")->sceneObject();
  EXPECT_FALSE(window.activeInTree()) << "closed at start";
  const engine::Rect key = ScreenRect("left_octave/btn_c");
  EXPECT_EQ(ui.pointers().HitTest(key.center()), &Object("left_octave/btn_c"));

  Click("help_open");
  ASSERT_TRUE(window.activeInTree());
  const engine::Rect box = ScreenRect("help_box");
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  const engine::Rect safe = SafeOnScreen();
  EXPECT_GE(box.x, safe.x);
  EXPECT_GE(box.y, safe.y);
  EXPECT_LE(box.xMax(), safe.xMax());
  EXPECT_LE(box.yMax(), safe.yMax());
  EXPECT_NE(ui.pointers().HitTest(key.center()), &Object("left_octave/btn_c"))
      << "a key under the open window";

  Click("help_close");
  EXPECT_FALSE(window.activeInTree());
  EXPECT_EQ(ui.pointers().HitTest(key.center()), &Object("left_octave/btn_c"));
}

// The three bands meet without a gap and share their left and right edges, also where the
// large-screen tuning narrows the keyboard and the panels; they keep inside the safe area, and
// where the tuning's margins are already wider than a notch's, the notch narrows nothing more.
TEST_P(PanelsViewTest, TheBandsLineUpInsideTheSafeArea) {
  const engine::Rect bar = ScreenRect("top_bar");
  const engine::Rect area = ScreenRect("panel_area");
  const engine::Rect keys = ScreenRect("keyboard_area");
  EXPECT_NEAR(bar.yMax(), area.y, 0.5f);
  EXPECT_NEAR(area.yMax(), keys.y, 0.5f);
  for (const engine::Rect& band : {area, keys}) {
    EXPECT_NEAR(band.x, bar.x, 0.5f);
    EXPECT_NEAR(band.xMax(), bar.xMax(), 0.5f);
  }
  const engine::Rect safe = SafeOnScreen();
  const float tuned = static_cast<engine::UiRect&>(Object("keyboard_area").node()).localScale.x;
  const float tunedMargin = GetParam().width * (1 - tuned) / 2;
  EXPECT_NEAR(bar.x, std::max(safe.x, tunedMargin), 0.5f);
  EXPECT_NEAR(bar.xMax(), std::min(safe.xMax(), GetParam().width - tunedMargin), 0.5f);
  EXPECT_LE(keys.yMax(), safe.yMax() + 0.5f) << "the keys' bottom edge above the safe area's";
  EXPECT_GT(keys.height, GetParam().height / 3.0f);
}

// 4:3, 16:9, 16:10 and longer than 2:1, with the large-screen tuning on the largest; a phone's
// notch and home bar (132 pixels at either side, 63 at the bottom); and windows resized to some
// of them once the screen was built on 16:9.
constexpr engine::Rect kNotch{132, 63, 2340 - 2 * 132, 1080 - 63};
INSTANTIATE_TEST_SUITE_P(
    Screens, PanelsViewTest,
    ::testing::Values(ScreenCase{1024, 768}, ScreenCase{1280, 720}, ScreenCase{1280, 800},
                      ScreenCase{1920, 1080}, ScreenCase{2048, 1536}, ScreenCase{2560, 1600},
                      ScreenCase{2340, 1080}, ScreenCase{2340, 1080, kNotch},
                      ScreenCase{2048, 1536, {}, true}, ScreenCase{2340, 1080, kNotch, true},
                      ScreenCase{1000, 1000, {}, true}),
    [](const auto& info) {
      const ScreenCase& screen = info.param;
      return std::to_string(screen.width) + "x" + std::to_string(screen.height) +
             (screen.safeArea.width > 0 ? "Notched" : "") + (screen.resized ? "Resized" : "");
    });

}  // namespace
}  // namespace pianino
