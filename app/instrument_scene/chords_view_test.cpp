// The chords panel as the instrument screen builds it: the chord names on their buttons, each
// marker on its chord's button, and the AI switch and chain_clear bound to the chords.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/instrument_scene/instrument_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scenes.h"
#include "engine/platform/device.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "instrument/core_chord.h"
#include "instrument/open_ai_info.h"

namespace pianino {
namespace {

using engine::SceneObject;

class ChordsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Device::state().language = "English";  // the labels checked below
    engine::AudioSystem::StartOffline();
    engine::Scenes::Register(kInstrumentSceneIndex, kInstrumentSceneName, BuildInstrumentScene);
    engine.SwitchSceneNow(kInstrumentSceneIndex);
    engine.Tick();
    chords = SceneObject::Find("core_chord")->GetComponent<core_chord>();
  }
  void TearDown() override { engine::AudioSystem::Shutdown(); }

  SceneObject& Object(const std::string& path) {
    SceneObject* found = SceneObject::Find(path);
    if (found == nullptr) throw std::runtime_error("no object " + path);
    return *found;
  }
  void Click(const std::string& path) {
    ASSERT_TRUE(ui.pointers().PressObject(1, Object(path))) << path;
    ui.pointers().ReleasePointer(1);
  }
  // Long enough for a panel's slide and a fade.
  void HalfASecond() {
    for (int frame = 0; frame < 30; ++frame) engine.Tick();
  }
  engine::Rect ScreenRect(const std::string& path) {
    return static_cast<engine::UiRect&>(Object(path).node()).screenRect();
  }
  // Whether a touch at `point` lands on `name` or on something inside it.
  bool Reaches(engine::Point point, const std::string& name) {
    for (SceneObject* at = ui.pointers().HitTest(point); at != nullptr; at = at->parentObject()) {
      if (at->name() == name) return true;
    }
    return false;
  }
  std::string Label(const std::string& path) {
    return Object(path + "/label").GetComponent<engine::Text>()->text;
  }
  int MarkersShown() const {
    int shown = 0;
    for (const auto& marker : chords->numbersOfChords) shown += marker->activeOwn() ? 1 : 0;
    return shown;
  }

  engine::testing::LogCapture quiet;  // the scene runs without sample banks
  engine::Engine engine;
  engine::UiSystem ui{nullptr, 1920, 1080};
  core_chord* chords = nullptr;
};

TEST_F(ChordsViewTest, EveryChordButtonCarriesItsNameAndItsMarker) {
  const char* names[] = {"C",  "Cm",  "C#", "C#m", "D",  "Dm",  "D#", "D#m",
                         "E",  "Em",  "F",  "Fm",  "F#", "F#m", "G",  "Gm",
                         "G#", "G#m", "A",  "Am",  "A#", "A#m", "B",  "Bm"};
  Click("chords_open");
  ASSERT_EQ(chords->numbersOfChords.size(), 24u);
  for (int c = 0; c < core_chord::kChordCount; ++c) {
    const std::string button =
        "parentChords/row_" + std::to_string(c / 2) + (c % 2 == 0 ? "/major" : "/minor");
    SCOPED_TRACE(button);
    EXPECT_EQ(Label(button), names[c]);
    EXPECT_EQ(chords->chordBtn_image.at(c)->sceneObject().node().Find("chain_marker_" +
                                                                      std::to_string(c)),
              &chords->numbersOfChords[c]->node());
  }
}

TEST_F(ChordsViewTest, AiSwitchShowsChainsAndChainClearHidesThem) {
  Click("chords_open");
  Click("ai_switch");
  EXPECT_TRUE(chords->isAI);
  EXPECT_EQ(Label("ai_switch"), "AI: on");
  Click("parentChords/row_7/major");
  EXPECT_GE(MarkersShown(), 3);
  Click("chain_clear");
  EXPECT_EQ(MarkersShown(), 0);
  Click("ai_switch");
  EXPECT_FALSE(chords->isAI);
  EXPECT_EQ(Label("ai_switch"), "AI: off");
}

// The first chain brings its explanation over the chords; closing the panel takes it away, so
// that the next panel is free to touch.
TEST_F(ChordsViewTest, TheChainExplanationLeavesWithTheChordsPanel) {
  engine::SettingsStore::SetInt(std::string(OpenAIInfo::canOpenPrefs), 1);  // not shown yet
  Click("chords_open");
  HalfASecond();
  Click("ai_switch");
  Click("parentChords/row_7/major");
  HalfASecond();
  const engine::Rect area = ScreenRect("panel_area");
  ASSERT_TRUE(Reaches(ScreenRect("ai_info").center(), "ai_info")) << "shown over the chords";

  Click("chords_close");
  HalfASecond();
  Click("records_open");
  HalfASecond();
  EXPECT_TRUE(Reaches(area.center(), "records_panel"));
  EXPECT_EQ(engine::Rect::Intersection(ScreenRect("ai_info"), area).height, 0)
      << "out of the panel area with the chords";
}

}  // namespace
}  // namespace pianino
