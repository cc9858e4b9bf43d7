// The instrument screen as built: the keys lie as on a piano and take pointers in that order,
// the steppers are bound the right way round, and a press plays the rendered bank's sample.
#include "app/instrument_scene/instrument_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <vector>

#include "analytics/testing/recorded_analytics.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scenes.h"
#include "engine/storage/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "instrument/core_audio.h"
#include "pianino/build_tree.h"

namespace pianino {
namespace {

using engine::SceneObject;

// Reads the first `frames` stereo frames as interleaved floats. The buffer starts zeroed, so a
// file shorter than that leaves silence at the end. A file that does not open is recorded as a
// failure and gives silence, since ASSERT macros cannot be used in a function that returns a
// value.
std::vector<float> ReadFrames(const std::filesystem::path& file, int frames) {
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  EXPECT_NE(in, nullptr) << "cannot open " << file;
  std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
  if (in == nullptr) return samples;
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.samplerate, 48000);
  sf_readf_float(in, samples.data(), frames);
  sf_close(in);
  return samples;
}

class InstrumentSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path banks = build::kGeneratedResources;
    // Skipping leaves SetUp at once and the test body does not run, but TearDown still does, so
    // `audio` stays null and Shutdown is called without a StartOffline before it.
    if (!std::filesystem::exists(banks / "Notes/classic")) {
      GTEST_SKIP() << "no sample banks in " << banks << ": build the sample_banks target";
    }
    engine::Resources::SetRoots({banks});
    // The play state is static: each test starts from the app's.
    CoreAudio::effectID = 0;
    // With octave 1 the left octave's g plays g2.wav and the octave label reads "1"; the tests
    // below count on both.
    CoreAudio::octaveID = 1;
    audio = &engine::AudioSystem::StartOffline();
    engine::Scenes::Register(kInstrumentSceneIndex, kInstrumentSceneName, BuildInstrumentScene);
    engine.SwitchSceneNow(kInstrumentSceneIndex);
    engine.Tick();
  }
  void TearDown() override { engine::AudioSystem::Shutdown(); }

  // A wrong path throws, which fails the test with the path in the message and lets callers use
  // the reference without a check.
  SceneObject& Object(const char* path) {
    SceneObject* found = SceneObject::Find(path);
    if (found == nullptr) throw std::runtime_error(std::string("no object ") + path);
    return *found;
  }
  // No frame runs between press and release or after them, so what a test reads next was changed
  // by the pointer events alone.
  void Click(const char* path) {
    ui.pointers().PressObject(1, Object(path));
    ui.pointers().ReleasePointer(1);
  }
  // In these rectangles y grows downwards: yMin is the top edge and yMax the bottom one.
  engine::Rect ScreenRect(const char* path) {
    return static_cast<engine::UiRect&>(Object(path).node()).screenRect();
  }
  std::vector<float> RenderFrame() {
    const auto block = audio->RenderFrame();
    return {block.begin(), block.end()};
  }
  // A voice still sounding would be mixed into the next block and spoil a comparison sample by
  // sample. The tick comes before the discarded block, so that the block a test renders next holds
  // only the note it starts itself.
  void SilenceVoices() {
    for (engine::Node* voice : Object("player_main").node().children()) {
      engine::Object::Destroy(&voice->sceneObject());
    }
    engine.Tick();
    RenderFrame();  // the stopped voices fade out within this block
  }

  engine::Engine engine;
  engine::UiSystem ui{nullptr, 1920, 1080};
  engine::OfflineAudioDevice* audio = nullptr;
};

// The right edge checked here is the width given to `ui`.
TEST_F(InstrumentSceneTest, OctavesFillTheWidthWithBlackKeysOverTheGaps) {
  EXPECT_FLOAT_EQ(ScreenRect("left_octave").xMin(), 0);
  EXPECT_FLOAT_EQ(ScreenRect("left_octave").xMax(), ScreenRect("right_octave").xMin());
  EXPECT_FLOAT_EQ(ScreenRect("right_octave").xMax(), 1920);
  struct Case {
    const char* black;
    const char* whiteLeft;
    const char* whiteRight;
  };
  // Five pairs per octave: e and f, like b and c, have no black key between them.
  const Case cases[] = {
      {"c#", "c", "d"}, {"d#", "d", "e"}, {"f#", "f", "g"}, {"g#", "g", "a"}, {"a#", "a", "b"}};
  for (const char* octave : {"left_octave", "right_octave"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(octave) + " " + c.black);
      const std::string prefix = std::string(octave) + "/btn_";
      const engine::Rect black = ScreenRect((prefix + c.black).c_str());
      const engine::Rect left = ScreenRect((prefix + c.whiteLeft).c_str());
      const engine::Rect right = ScreenRect((prefix + c.whiteRight).c_str());
      // These two checks together make the black key lie over the edges of both its neighbours.
      EXPECT_LT(black.xMin(), left.xMax());
      EXPECT_GT(black.xMax(), right.xMin());
      EXPECT_FLOAT_EQ(black.yMin(), left.yMin()) << "black keys start at the top";
      EXPECT_LT(black.yMax(), left.yMax()) << "white keys reach below the black ones";
      // The centre of a black key lies where the white keys run beneath it, so this also checks
      // that the black one is on top.
      EXPECT_EQ(ui.pointers().HitTest(black.center()), &Object((prefix + c.black).c_str()));
      // Same column, 10 units above the white keys' bottom edge. Which white key is hit there is
      // left open, as the point lies about where two of them meet.
      const engine::Point belowBlack{black.center().x, left.yMax() - 10};
      EXPECT_NE(ui.pointers().HitTest(belowBlack), &Object((prefix + c.black).c_str()));
    }
  }
}

// The key pictures are the scene's costliest part to make, and a rebuilt screen looks the same.
TEST_F(InstrumentSceneTest, ARebuiltSceneReusesTheKeyPictures) {
  // Looks the key up by its path at each call, because the switch replaces the scene's objects and
  // one found earlier belongs to the old scene.
  const auto picture = [this](const char* key) {
    return Object(key).GetComponent<engine::Image>()->sprite;
  };
  const auto white = picture("left_octave/btn_c"), black = picture("right_octave/btn_c#");
  engine.SwitchSceneNow(kInstrumentSceneIndex);
  engine.Tick();
  EXPECT_EQ(picture("left_octave/btn_c"), white);
  EXPECT_EQ(picture("right_octave/btn_c#"), black);
}

TEST_F(InstrumentSceneTest, SteppersGoBackAndForth) {
  auto& effect = *Object("effect_label").GetComponent<engine::Text>();
  auto& octave = *Object("octave_label").GetComponent<engine::Text>();
  EXPECT_EQ(effect.text, "classic");
  // Going back from effect 0 wraps round to the last one, flanger. Of the two steps forward that
  // follow, the first returns to classic and the second reaches phaser.
  Click("effect_prev");
  EXPECT_EQ(effect.text, "flanger");
  Click("effect_next");
  Click("effect_next");
  EXPECT_EQ(effect.text, "phaser");
  EXPECT_EQ(octave.text, "1");
  // The label's number runs against the pitch: one octave down turns 1 into 2.
  Click("octave_down");
  EXPECT_EQ(octave.text, "2");
  Click("octave_up");
  EXPECT_EQ(octave.text, "1");
}

TEST_F(InstrumentSceneTest, PressedKeyPlaysTheBankSampleOfTheCurrentEffect) {
  const std::filesystem::path banks = build::kGeneratedResources;
  // Has to exist before the click, whose event it records.
  AnalyticsManager::testing::RecordedAnalytics analytics;
  Click("left_octave/btn_g");
  EXPECT_THAT(analytics.Events(), ::testing::Contains("choose.effect {name=classic}"));
  const std::vector<float> classic = RenderFrame();
  // 800 frames at 48000 Hz last 1/60 of a second, and in stereo make 1600 floats. Pointwise also
  // fails on unequal lengths, so the block must be just that long. The tolerance leaves no room
  // for a fade-in, a volume change or a late start of the note.
  EXPECT_THAT(classic, ::testing::Pointwise(::testing::FloatNear(1e-6f),
                                            ReadFrames(banks / "Notes/classic/g2.wav", 800)));

  SilenceVoices();
  // Two steps from classic, past phaser, to reverb. The key stays the same, so the file name is
  // again g2.wav and only the bank's folder differs.
  Click("effect_next");
  Click("effect_next");
  Click("left_octave/btn_g");
  EXPECT_THAT(analytics.Events(), ::testing::Contains("choose.effect {name=reverb}"));
  EXPECT_THAT(RenderFrame(), ::testing::Pointwise(::testing::FloatNear(1e-6f),
                                                  ReadFrames(banks / "Notes/reverb/g2.wav", 800)));
}

}  // namespace
}  // namespace pianino
