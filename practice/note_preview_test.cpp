// The preview through the frame loop: the next group's keys marked with a picture of their own
// while the lit keys stay the only lit ones.
#include "practice/note_preview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PracticeScene;

// Key 12, then keys 14 and 16 together, then key 17, half a second apart.
constexpr const char* kThreeGroups =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 On ch=1 n=50 v=90\n"
    "480 On ch=1 n=52 v=90\n"
    "960 Off ch=1 n=50 v=0\n"
    "960 Off ch=1 n=52 v=0\n"
    "960 On ch=1 n=53 v=90\n"
    "1440 Off ch=1 n=53 v=0\n";

// Keys are collected in ascending order, so the tests can compare the list exactly.
std::vector<int> Marked(const PracticeScene& scene) {
  std::vector<int> keys;
  for (int key = 0; key < CoreAudio::kKeyCount; ++key) {
    if (scene.preview->IsMarked(key)) keys.push_back(key);
  }
  return keys;
}

TEST(NotePreviewTest, TheGroupAfterTheLitOneIsMarkedAndNeverLit) {
  PracticeScene scene({{"song", kThreeGroups}});
  scene.preview->SetEnabled(true);
  scene.Tick();
  scene.songs.StartSong(0);
  scene.Tick();
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(12));
  EXPECT_THAT(Marked(scene), ElementsAre(14, 16));

  // Once the lit group is complete no key is lit, and NextGroup switches from the group after the
  // current one to the current one itself. The marks must stay the same across that change.
  ASSERT_TRUE(scene.songs.PressKey(12));
  scene.Ticks(5);
  EXPECT_THAT(Marked(scene), ElementsAre(14, 16)) << "through the spacing, the group to come";
  ASSERT_NE(scene.songs.TickUntil([&] { return scene.songs.LitKeys().size() == 2; }), -1);
  // One more frame lets the preview catch up with the new lit group, whichever component updates
  // first.
  scene.Tick();
  EXPECT_THAT(Marked(scene), ElementsAre(17));
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(14, 16)) << "the mark is no lit picture";

  // Both keys of the chord have to be pressed before the song moves on to key 17.
  ASSERT_TRUE(scene.songs.PressKey(14));
  ASSERT_TRUE(scene.songs.PressKey(16));
  ASSERT_NE(scene.songs.TickUntil([&] { return scene.songs.IsLit(17); }), -1);
  scene.Tick();
  // With the last group lit, the search runs to the end of the note list and returns no keys.
  EXPECT_THAT(Marked(scene), IsEmpty()) << "the last group has none after it";
}

TEST(NotePreviewTest, TheBandsKeysAreNotMarked) {
  // Key 12, then key 14 of the right hand with key 4 (file note 40) of the band on channel 17.
  PracticeScene scene({{"song",
                        "480 0 120 4\n"
                        "0 On ch=1 n=48 v=90\n"
                        "480 Off ch=1 n=48 v=0\n"
                        "480 On ch=1 n=50 v=90\n"
                        "480 On ch=17 n=40 v=90\n"
                        "960 Off ch=1 n=50 v=0\n"
                        "960 Off ch=17 n=40 v=0\n"}});
  scene.preview->SetEnabled(true);
  scene.Tick();
  scene.songs.StartSong(0);
  scene.Tick();
  EXPECT_THAT(Marked(scene), ElementsAre(14));
}

// The marks stand where the group will light: a high group moves the keyboard up, and the next
// group, with a note in each position, folds its low C3 up into the keyboard's position.
TEST(NotePreviewTest, TheComingGroupIsMarkedOnTheKeysItWillLight) {
  PracticeScene scene({{"song",
                        "480 0 120 4\n"
                        "0 On ch=1 n=76 v=90\n"
                        "480 Off ch=1 n=76 v=0\n"
                        "480 On ch=1 n=48 v=90\n"
                        "480 On ch=1 n=79 v=90\n"
                        "960 Off ch=1 n=48 v=0\n"
                        "960 Off ch=1 n=79 v=0\n"}});
  scene.preview->SetEnabled(true);
  scene.Tick();
  scene.songs.StartSong(0);
  scene.Tick();
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(16));
  EXPECT_EQ(CoreAudio::octaveID, 2);
  EXPECT_THAT(Marked(scene), ElementsAre(0, 19));
  ASSERT_TRUE(scene.songs.PressKey(16));
  ASSERT_NE(scene.songs.TickUntil([&] { return scene.songs.LitKeys().size() == 2; }), -1);
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(0, 19));
}

TEST(NotePreviewTest, TurnedOffItTakesItsMarksAway) {
  PracticeScene scene({{"song", kThreeGroups}});
  scene.preview->SetEnabled(true);
  scene.Tick();
  scene.songs.StartSong(0);
  scene.Tick();
  // Without marks at this point the check after disabling would pass for nothing.
  ASSERT_FALSE(Marked(scene).empty());
  scene.preview->SetEnabled(false);
  // No frame is ticked in between, so the marks must go within SetEnabled itself, through
  // OnDisable.
  EXPECT_THAT(Marked(scene), IsEmpty());
}

}  // namespace
}  // namespace pianino
