// The metronome through the frame loop and the offline mixer: its clicks counted off the mixed
// output (each click a constant level, the accent's twice the beat's), their spacing, the accent
// on each bar's first beat, and the bar counted in before a song's first group lights.
#include "practice/metronome.h"

#include <gtest/gtest.h>

#include <vector>

#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using testing::PracticeScene;

constexpr float kAccentLevel = 0.5f;
constexpr float kBeatLevel = 0.25f;
constexpr int kFramesPerTick = 800;  // 1/60 s at 48 kHz, the test clock's frame

// Two beats a bar at 120 a minute (a bar is a second): key 12, then key 14.
constexpr const char* kTwoBeatsABar =
    "480 0 120 2\n"
    "0 On ch=1 n=48 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 On ch=1 n=50 v=90\n"
    "960 Off ch=1 n=50 v=0\n";

struct Click {
  int tick;  // frames of the test clock since the listening began
  bool accented;
};

class MetronomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 10 ms each.
    scene.songs.keys.WriteResource(Metronome::ACCENT_CLICK, std::vector<float>(480, kAccentLevel));
    scene.songs.keys.WriteResource(Metronome::BEAT_CLICK, std::vector<float>(480, kBeatLevel));
    metronome = engine::SceneObject::Create("metronome")->AddComponent<Metronome>();
    metronome->coreMidi = scene.songs.midi;
    metronome->SetEnabled(false);
    scene.Tick();
  }

  // Ticks `ticks` frames, mixing each frame's audio, and gives the clicks that began in them.
  std::vector<Click> Listen(int ticks) {
    std::vector<Click> clicks;
    for (int tick = 0; tick < ticks; ++tick) {
      scene.Tick();
      const std::vector<float> left = scene.songs.keys.RenderLeft(kFramesPerTick);
      if (left.front() > 0 && !sounding_) {
        clicks.push_back({tick, left.front() > (kAccentLevel + kBeatLevel) / 2});
      }
      sounding_ = left.back() > 0;
    }
    return clicks;
  }

  PracticeScene scene{std::initializer_list<testing::SongsScene::Song>{{"song", kTwoBeatsABar}}};
  Metronome* metronome = nullptr;

 private:
  bool sounding_ = false;
};

TEST_F(MetronomeTest, WithNoSongItBeatsItsOwnTempoInFours) {
  metronome->freeTempo = 120;
  metronome->SetEnabled(true);
  const std::vector<Click> clicks = Listen(140);  // 2⅓ s
  ASSERT_EQ(clicks.size(), 5u);
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(clicks[i].tick, clicks[0].tick + 30 * static_cast<int>(i), 1) << "every 0.5 s";
    EXPECT_EQ(clicks[i].accented, i % 4 == 0);
  }
}

TEST_F(MetronomeTest, TheFreeTempoStaysInItsRange) {
  for (const auto& [asked, beat] : {std::pair{10, 60.0 / 40}, {120, 0.5}, {500, 60.0 / 208}}) {
    SCOPED_TRACE(asked);
    metronome->freeTempo = asked;
    EXPECT_DOUBLE_EQ(metronome->BeatSeconds(), beat);
  }
}

TEST_F(MetronomeTest, ASongIsCountedInOneBarAndBeatenAtThePlayersTempo) {
  metronome->SetEnabled(true);
  scene.songs.midi->practice.tempo = 0.5f;  // a beat a second, a bar of two seconds
  scene.songs.ClickRow(0);
  while (!scene.songs.midi->isPlay) Listen(1);
  int firstLit = -1;
  std::vector<Click> clicks;
  for (int tick = 0; tick < 300 && firstLit < 0; ++tick) {
    for (const Click& click : Listen(1)) clicks.push_back({tick, click.accented});
    if (!scene.songs.LitKeys().empty()) firstLit = tick;
  }
  ASSERT_GE(clicks.size(), 3u);
  EXPECT_NEAR(clicks[0].tick, 0, 1) << "the count-in begins as the song starts";
  EXPECT_NEAR(clicks[1].tick, 60, 1);
  EXPECT_NEAR(clicks[2].tick, 120, 1);
  EXPECT_TRUE(clicks[0].accented);
  EXPECT_FALSE(clicks[1].accented);
  EXPECT_TRUE(clicks[2].accented) << "the song's first bar";
  EXPECT_NEAR(firstLit, 120, 2) << "the first group lights on the first beat after the count-in";
}

TEST_F(MetronomeTest, SwitchedOffItIsSilentAndTheSongStartsAtOnce) {
  metronome->SetEnabled(true);
  Listen(5);
  metronome->SetEnabled(false);
  scene.songs.ClickRow(0);
  while (!scene.songs.midi->isPlay) ASSERT_TRUE(Listen(1).empty());
  const int frames = scene.songs.TickUntil([&] { return !scene.songs.LitKeys().empty(); }, 300);
  EXPECT_LE(frames, 2);
  EXPECT_FLOAT_EQ(scene.songs.midi->practice.countIn, 0);
}

}  // namespace
}  // namespace pianino
