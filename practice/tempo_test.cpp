// The tempo option through the frame loop: the spacing between groups stretched or shortened,
// and the option kept in the settings store within its range.
#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "practice/practice_options.h"
#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using testing::PracticeScene;

// Key 12, then key 14 one second later.
constexpr const char* kOneSecondApart =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "960 On ch=1 n=50 v=90\n"
    "1440 Off ch=1 n=50 v=0\n";

TEST(TempoTest, TheSpacingAfterACompletedGroupIsDividedByTheTempo) {
  struct Case {
    float tempo;
    int frames;  // 60 a second
  } cases[] = {{0.25f, 240}, {0.5f, 120}, {1.0f, 60}, {1.5f, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempo);
    PracticeScene scene({{"song", kOneSecondApart}});
    scene.songs.midi->practice.tempo = c.tempo;
    scene.Tick();
    scene.songs.StartSong(0);
    ASSERT_TRUE(scene.songs.PressKey(12));
    const int frames = scene.songs.TickUntil([&] { return scene.songs.IsLit(14); });
    EXPECT_NEAR(frames, c.frames, 2);
  }
}

TEST(TempoTest, EveryOptionStartsOffAndTheStoredTempoStaysInRange) {
  engine::SettingsStore::OpenInMemory();
  EXPECT_EQ(PracticeOptions::Tempo(), 100);
  for (std::string_view key :
       {PracticeOptions::NOTE_VIEW, PracticeOptions::PREVIEW, PracticeOptions::FEEDBACK}) {
    EXPECT_FALSE(PracticeOptions::Switch(key)) << key;
  }
  EXPECT_EQ(PracticeOptions::KeyLabels(), PracticeOptions::kNoLabels);
  EXPECT_EQ(PracticeOptions::kLoopBars[PracticeOptions::Loop()], 0);
  PracticeOptions::SetLoop(9);
  EXPECT_EQ(PracticeOptions::Loop(), 0) << "no such choice";
  struct Case {
    int set, kept;
  } cases[] = {{60, 60}, {10, 25}, {400, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    PracticeOptions::SetTempo(c.set);
    EXPECT_EQ(PracticeOptions::Tempo(), c.kept);
  }
  engine::SettingsStore::SetInt(std::string(PracticeOptions::TEMPO), 3);  // an older or odd value
  EXPECT_EQ(PracticeOptions::Tempo(), 25);
  engine::SettingsStore::Close();
}

}  // namespace
}  // namespace pianino
