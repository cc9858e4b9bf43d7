// The chords panel as the instrument screen builds it: the chord names on their buttons, each
// marker on its chord's button, and the AI switch and chain_clear bound to the chords.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/instrument_scene/instrument_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scenes.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "instrument/core_chord.h"

namespace pianino {
namespace {

using engine::SceneObject;

class ChordsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    ASSERT_TRUE(ui.pointers().PressObject(1, Object(path)));
    ui.pointers().ReleasePointer(1);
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
    EXPECT_EQ(chords->chordBtn_image.at(c)->sceneObject().transform().Find("chain_marker_" +
                                                                           std::to_string(c)),
              &chords->numbersOfChords[c]->transform());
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

}  // namespace
}  // namespace pianino
