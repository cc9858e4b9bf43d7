// The transposition through the frame loop: the song's keys lit a number of semitones away,
// folded into the song's position, and the stored choice kept within its range.
#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "practice/practice_options.h"
#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using testing::PracticeScene;

// Key 12, then key 22 half a second later.
constexpr const char* kTwoNotes =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 On ch=1 n=58 v=90\n"
    "960 Off ch=1 n=58 v=0\n";

TEST(TransposeTest, TheSongLightsItsKeysMovedAndFoldedIntoItsPosition) {
  struct Case {
    int semitones;
    int first, second;  // keys lit
  } cases[] = {{0, 12, 22}, {3, 15, 13}, {-6, 6, 16}, {6, 18, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.semitones);
    PracticeScene scene({{"song", kTwoNotes}});
    scene.songs.midi->practice.transpose = c.semitones;
    scene.Tick();
    scene.songs.StartSong(0);
    EXPECT_EQ(scene.songs.LitKeys(), std::vector<int>{c.first});
    ASSERT_TRUE(scene.songs.PressKey(c.first));
    scene.songs.TickUntil([&] { return !scene.songs.LitKeys().empty(); });
    EXPECT_EQ(scene.songs.LitKeys(), std::vector<int>{c.second});
  }
}

TEST(TransposeTest, TheStoredTranspositionStaysInRange) {
  engine::SettingsStore::OpenInMemory();
  EXPECT_EQ(PracticeOptions::Transpose(), 0);
  for (const auto& [asked, kept] : {std::pair{2, 2}, {-6, -6}, {9, 6}, {-40, -6}}) {
    PracticeOptions::SetTranspose(asked);
    EXPECT_EQ(PracticeOptions::Transpose(), kept) << asked;
  }
}

}  // namespace
}  // namespace pianino
