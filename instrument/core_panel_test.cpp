// The panel switcher: one panel open at a time, the others' buttons dead meanwhile and alive
// again after it closes, the open button hidden while its panel is open, and the opened panel
// drawn above the ones before it.
#include "instrument/core_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/builders.h"
#include "engine/ui/testing/ui_scene.h"

namespace pianino {
namespace {

class PanelsScene {
 public:
  PanelsScene() {
    engine::SceneObject& area = engine::ui::MakeRect("panel_area", *ui.canvas)->sceneObject();
    // Two siblings before the panels, so that position 2 is not where any panel starts.
    for (const char* name : {"backdrop", "frame"}) engine::ui::MakeRect(name, area);
    engine::SceneObject* holder = engine::SceneObject::Create("core_panel");
    animator = holder->AddComponent<engine::Animator>();
    panels = holder->AddComponent<core_panel>();
    panels->panelRecords = Panel(area, "records_panel", core_panel::kBoolRec);
    panels->panelChords = Panel(area, "chords_panel", core_panel::kBoolChord);
    panels->panelMidies = Panel(area, "songs_panel", core_panel::kBoolMid);
    panels->controlRec = Controls("records");
    panels->controlChord = Controls("chords");
    panels->controlMidi = Controls("songs");
    ui.engine.Tick();
  }

  // A pointer's click on the button named, as the player gives it.
  void Click(const std::string& name) {
    engine::SceneObject* button = engine::SceneObject::Find(name);
    ASSERT_NE(button, nullptr) << name;
    if (ui.ui.pointers().PressObject(0, *button)) ui.ui.pointers().ReleasePointer(0);
    ui.engine.Tick();
  }
  // "rec chord mid" as far as each is open, "-" for a closed one.
  std::string Open() const {
    std::string open;
    for (auto parameter : {core_panel::kBoolRec, core_panel::kBoolChord, core_panel::kBoolMid}) {
      open += animator->GetBool(std::string(parameter)) ? std::string(parameter.substr(4)) : "-";
      open += ' ';
    }
    return open;
  }

  engine::testing::UiScene ui;
  engine::Animator* animator = nullptr;
  core_panel* panels = nullptr;

 private:
  engine::SceneObject* Panel(engine::SceneObject& area, const char* name,
                             std::string_view parameter) {
    engine::UiRect* panel = engine::ui::MakeRect(name, area);
    animator->AddBool({std::string(parameter), panel, {}, {}, 0.1f});
    return &panel->sceneObject();
  }
  core_panel::Controls Controls(const std::string& prefix) {
    core_panel::Controls controls;
    controls[core_panel::kClose] = engine::ui::MakeButton(prefix + "_close", *ui.canvas, "x");
    controls[core_panel::kOpen] = engine::ui::MakeButton(prefix + "_open", *ui.canvas, prefix);
    return controls;
  }
};

TEST(PanelSwitcherTest, WhileTheSongsAreOpenTheOtherPanelsButtonsDoNothing) {
  PanelsScene scene;
  scene.Click("songs_open");
  ASSERT_EQ(scene.Open(), "- - Mid ");

  for (const char* button : {"records_open", "chords_open", "records_close", "chords_close"}) {
    SCOPED_TRACE(button);
    scene.Click(button);
    EXPECT_EQ(scene.Open(), "- - Mid ");
    EXPECT_TRUE(engine::SceneObject::Find("records_open")->activeOwn());
    EXPECT_TRUE(engine::SceneObject::Find("chords_open")->activeOwn());
  }

  scene.Click("songs_close");
  EXPECT_EQ(scene.Open(), "- - - ");
  scene.Click("chords_open");
  EXPECT_EQ(scene.Open(), "- Chord - ");
  scene.Click("chords_close");
  scene.Click("records_open");
  EXPECT_EQ(scene.Open(), "Rec - - ");
}

TEST(PanelSwitcherTest, OpeningHidesTheOpenButtonAndRaisesThePanelToPositionTwo) {
  struct Case {
    const char* prefix;
    const char* panel;
  };
  const Case cases[] = {
      {"records", "records_panel"}, {"chords", "chords_panel"}, {"songs", "songs_panel"}};
  PanelsScene scene;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    engine::SceneObject* panel = engine::SceneObject::Find(c.panel);
    engine::SceneObject* opener = engine::SceneObject::Find(std::string(c.prefix) + "_open");
    scene.Click(opener->name());
    EXPECT_EQ(panel->node().order(), core_panel::kOpenOrder);
    EXPECT_FALSE(opener->activeOwn());
    scene.Click(std::string(c.prefix) + "_close");
    EXPECT_TRUE(opener->activeOwn());
    EXPECT_EQ(scene.Open(), "- - - ");
  }
}

}  // namespace
}  // namespace pianino
