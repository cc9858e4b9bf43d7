// The loop through the frame loop: the notes of the chosen bars again and again with the song's
// spacing across the turn, until the loop is cleared; and the bars measured off the header.
#include "practice/practice_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "instrument/exg.h"
#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using ::testing::ElementsAre;
using testing::PracticeScene;

// Two beats a bar at 120 a minute: a bar is a second. Quarter notes on keys 12, 14 | 16, 17 | 19.
constexpr const char* kTwoBarsAndANote =
    "480 0 120 2\n"
    "0 On ch=1 n=48 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 On ch=1 n=50 v=90\n"
    "960 Off ch=1 n=50 v=0\n"
    "960 On ch=1 n=52 v=90\n"
    "1440 Off ch=1 n=52 v=0\n"
    "1440 On ch=1 n=53 v=90\n"
    "1920 Off ch=1 n=53 v=0\n"
    "1920 On ch=1 n=55 v=90\n"
    "2400 Off ch=1 n=55 v=0\n";

class PracticeLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop = scene.songs.midi->sceneObject().AddComponent<PracticeLoop>();
    loop->coreMidi = scene.songs.midi;
    scene.Tick();
  }
  // Presses the lit key and ticks until the next one lights; the key that lit.
  int PressAndWait(int key) {
    EXPECT_TRUE(scene.songs.PressKey(key)) << key;
    const int frames = scene.songs.TickUntil([&] { return !scene.songs.LitKeys().empty(); }, 200);
    lastSpacing = frames;
    return frames < 0 ? -1 : scene.songs.LitKeys().front();
  }

  PracticeScene scene{std::initializer_list<testing::SongsScene::Song>{{"song", kTwoBarsAndANote}}};
  PracticeLoop* loop = nullptr;
  int lastSpacing = 0;
};

TEST_F(PracticeLoopTest, TheBarOfThePlayerRepeatsWithTheSongsSpacingUntilCleared) {
  scene.songs.StartSong(0);
  EXPECT_EQ(PressAndWait(12), 14);
  loop->SetBars(1);  // the first bar: keys 12 and 14
  EXPECT_FLOAT_EQ(scene.songs.midi->practice.loopStart, 0);
  EXPECT_FLOAT_EQ(scene.songs.midi->practice.loopEnd, 1);
  EXPECT_EQ(PressAndWait(14), 12) << "back to the bar's start";
  EXPECT_NEAR(lastSpacing, 30, 2) << "half a second, as the next bar's first note would be";
  EXPECT_EQ(scene.songs.midi->practice.loopPasses, 1);
  EXPECT_EQ(PressAndWait(12), 14);
  EXPECT_EQ(PressAndWait(14), 12);
  EXPECT_EQ(scene.songs.midi->practice.loopPasses, 2);

  loop->SetBars(0);
  EXPECT_EQ(PressAndWait(12), 14);
  EXPECT_EQ(PressAndWait(14), 16) << "cleared, the song goes on";
}

TEST_F(PracticeLoopTest, SetBeforeTheSongItLoopsFromTheFirstBar) {
  loop->SetBars(2);
  scene.songs.StartSong(0);
  scene.Tick();
  EXPECT_FLOAT_EQ(scene.songs.midi->practice.loopEnd, 2);
  EXPECT_EQ(PressAndWait(12), 14);
  EXPECT_EQ(PressAndWait(14), 16);
  EXPECT_EQ(PressAndWait(16), 17);
  EXPECT_EQ(PressAndWait(17), 12) << "the note of the third bar never comes";
}

TEST(PracticeLoopRangeTest, BarsByTheHeaderElseGroups) {
  Exg::midi_list = {{0.0f, 0, 0.5f, 90, 1},
                    {0.5f, 2, 0.5f, 90, 1},
                    {0.5f, 4, 0.5f, 90, 1},
                    {1.5f, 5, 0.5f, 90, 1},
                    {2.5f, 7, 0.5f, 90, 1}};
  struct Case {
    int acc, bpm, note, bars;
    float start, end;
  } cases[] = {
      {4, 120, 0, 1, 0, 2},       {4, 120, 3, 1, 0, 2},       {4, 120, 4, 2, 2, 6},
      {3, 60, 3, 1, 0, 3},        {0, 120, 1, 1, 0.5f, 1.5f}, {0, 120, 0, 2, 0, 1.5f},
      {0, 120, 3, 4, 1.5f, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.acc << " " << c.note << " " << c.bars);
    Exg::acc = c.acc;
    Exg::bpm = c.bpm;
    const auto [start, end] = PracticeLoop::RangeFrom(c.note, c.bars);
    EXPECT_FLOAT_EQ(start, c.start);
    EXPECT_FLOAT_EQ(end, c.end);
  }
}

}  // namespace
}  // namespace pianino
