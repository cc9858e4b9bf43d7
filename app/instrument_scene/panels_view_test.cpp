// The panels as the instrument screen builds them: closed at start and out of reach, each tab
// sliding its panel into the panel area above the other panels, and no panel, open or closed,
// ever over the keys or the top bar, on small and large screens alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/instrument_scene/instrument_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scenes.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace pianino {
namespace {

using engine::SceneObject;

class PanelsViewTest : public ::testing::TestWithParam<engine::Vector2> {
 protected:
  void SetUp() override {
    engine::AudioSystem::StartOffline();
    ui.Resize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
    engine::Scenes::Register(kInstrumentSceneIndex, kInstrumentSceneName, BuildInstrumentScene);
    engine.SwitchSceneNow(kInstrumentSceneIndex);
    engine.Tick();
  }
  void TearDown() override { engine::AudioSystem::Shutdown(); }

  SceneObject& Object(const std::string& path) {
    SceneObject* found = SceneObject::Find(path);
    if (found == nullptr) throw std::runtime_error("no object " + path);
    return *found;
  }
  engine::Rect ScreenRect(const std::string& path) {
    return static_cast<engine::UiRect&>(Object(path).transform()).screenRect();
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
    EXPECT_EQ(Object(panel).transform().order(), 2) << "above the other panels";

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
    return static_cast<engine::UiRect*>(top.transform().Find(name))->screenRect();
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
  SceneObject& window = Object("Canvas").transform().Find("help_window")->sceneObject();
  EXPECT_FALSE(window.activeInTree()) << "closed at start";
  const engine::Rect key = ScreenRect("left_octave/btn_c");
  EXPECT_EQ(ui.pointers().HitTest(key.center()), &Object("left_octave/btn_c"));

  Click("help_open");
  ASSERT_TRUE(window.activeInTree());
  const engine::Rect box = ScreenRect("help_box");
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.xMax(), GetParam().x);
  EXPECT_LE(box.yMax(), GetParam().y);
  EXPECT_NE(ui.pointers().HitTest(key.center()), &Object("left_octave/btn_c"))
      << "a key under the open window";

  Click("help_close");
  EXPECT_FALSE(window.activeInTree());
  EXPECT_EQ(ui.pointers().HitTest(key.center()), &Object("left_octave/btn_c"));
}

// The three bands meet without a gap and share their left and right edges, also where the
// large-screen tuning narrows the keyboard and the panels.
TEST_P(PanelsViewTest, TheBandsLineUp) {
  const engine::Rect bar = ScreenRect("top_bar");
  const engine::Rect area = ScreenRect("panel_area");
  const engine::Rect keys = ScreenRect("keyboard_area");
  EXPECT_NEAR(bar.yMax(), area.y, 0.5f);
  EXPECT_NEAR(area.yMax(), keys.y, 0.5f);
  for (const engine::Rect& band : {area, keys}) {
    EXPECT_NEAR(band.x, bar.x, 0.5f);
    EXPECT_NEAR(band.xMax(), bar.xMax(), 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelsViewTest,
                         ::testing::Values(engine::Vector2{1024, 768}, engine::Vector2{1280, 720},
                                           engine::Vector2{1280, 800}, engine::Vector2{1920, 1080},
                                           engine::Vector2{2048, 1536},
                                           engine::Vector2{2560, 1600}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace pianino
