// Play-along through the frame loop: the song goes on at its own time, each group scored against
// when it was due (on time, early, late, missed), a missed group's keys put out, and the share on
// time kept as the song's best.
#include "practice/play_along.h"

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using testing::PracticeScene;

// Keys 12, 14, 16 and 17, half a second apart.
constexpr const char* kFourQuarterNotes =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 On ch=1 n=50 v=90\n"
    "960 Off ch=1 n=50 v=0\n"
    "960 On ch=1 n=52 v=90\n"
    "1440 Off ch=1 n=52 v=0\n"
    "1440 On ch=1 n=53 v=90\n"
    "1920 Off ch=1 n=53 v=0\n";

class PlayAlongTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::OpenInMemory();
    along = scene.songs.midi->sceneObject().AddComponent<PlayAlong>();
    along->coreMidi = scene.songs.midi;
    scene.Tick();
  }
  // Frames until key `key` lights; -1 if it never does.
  int UntilLit(int key) {
    return scene.songs.TickUntil([&] { return scene.songs.IsLit(key); }, 200);
  }

  PracticeScene scene{
      std::initializer_list<testing::SongsScene::Song>{{"song", kFourQuarterNotes}}};
  PlayAlong* along = nullptr;
};

TEST_F(PlayAlongTest, EachGroupIsScoredAgainstWhenItWasDueAndTheSongGoesOn) {
  scene.songs.StartSong(0);
  ASSERT_TRUE(scene.songs.PressKey(12));  // due as it lights: on time
  // The next group lights a quarter of a second (half its spacing) before it is due.
  EXPECT_NEAR(UntilLit(14), 15, 2);
  ASSERT_TRUE(scene.songs.PressKey(14));  // at once: early by about 250 ms
  EXPECT_NEAR(UntilLit(16), 30, 2) << "the song kept its time, not the press's";
  scene.Ticks(27);  // 0.45 s after lighting: 200 ms late, before the next group lights
  ASSERT_TRUE(scene.songs.PressKey(16));
  ASSERT_GE(UntilLit(17), 0);
  const int missedAfter = scene.songs.TickUntil([&] { return !scene.songs.IsLit(17); }, 200);
  EXPECT_NEAR(missedAfter, 51, 3) << "out 0.6 s after it was due, unpressed";
  scene.Ticks(2);

  const PlayAlong::Score& score = along->score();
  EXPECT_EQ(score.onTime, 1);
  EXPECT_EQ(score.early, 1);
  EXPECT_EQ(score.late, 1);
  EXPECT_EQ(score.missed, 1);
  EXPECT_EQ(score.ShareOnTime(), 25);
  // Each press is seen a frame after it is made, and a group lights at the first frame at or
  // after its time: two frames of this test's clock on every offset.
  EXPECT_NEAR(score.MeanOffsetMs(), (0 - 250 + 200) / 3 + 33, 10);
  EXPECT_EQ(StageOf(*scene.songs.midi), TrainingStage::kDone);
  EXPECT_EQ(PlayAlong::BestShareOnTime("song"), 25);
}

TEST_F(PlayAlongTest, SwitchedOffTheSongWaitsForThePlayerAgain) {
  along->SetEnabled(false);
  scene.songs.StartSong(0);
  scene.Ticks(120);
  EXPECT_TRUE(scene.songs.IsLit(12)) << "still waiting after two seconds";
  EXPECT_EQ(along->score().groups(), 0);
}

TEST(PlayAlongScoreTest, TheSummaryLineAndTheBestKept) {
  PlayAlong::Score score{.onTime = 3, .early = 1, .late = 0, .missed = 0, .offsetSum = -0.2f};
  EXPECT_EQ(score.ShareOnTime(), 75);
  EXPECT_EQ(score.MeanOffsetMs(), -50);
  EXPECT_EQ(PlayAlong::Describe(score, 80),
            "On time: 75% (early 1, late 0, missed 0), mean -50 ms\nBest on time: 80%");
  EXPECT_EQ(PlayAlong::Describe(PlayAlong::Score{}, std::nullopt),
            "On time: 0% (early 0, late 0, missed 0), mean 0 ms");
}

}  // namespace
}  // namespace pianino
