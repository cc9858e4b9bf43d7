// One hand trained while the other plays by itself, through the frame loop: only the trained
// channel's keys light and are waited for; the other's sound at their group's time, tinted until
// the next group, and a group of only those goes by without a press.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "practice/practice_options.h"
#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using ::testing::ElementsAre;
using testing::PracticeScene;

// Melody key 12 (channel 1) over bass key 2 (channel 2), then melody key 14 alone.
constexpr const char* kMelodyOverBass =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "0 On ch=2 n=38 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 Off ch=2 n=38 v=0\n"
    "480 On ch=1 n=50 v=90\n"
    "960 Off ch=1 n=50 v=0\n";

bool Tinted(PracticeScene& scene, int key) {
  return scene.songs.keys.keyboard->btn_pianoKeys[key]->color ==
         scene.songs.midi->practice.autoKeyTint;
}

TEST(HandsTest, TrainingTheMelodyLetsTheBassPlayByItself) {
  PracticeScene scene({{"song", kMelodyOverBass}});
  scene.songs.midi->practice.trainedChannel = PracticeOptions::kMelody;
  scene.Tick();
  scene.songs.StartSong(0);
  scene.Ticks(2);
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(12));
  EXPECT_THAT(scene.songs.ClickableKeys(), ElementsAre(12)) << "the bass is not waited for";
  EXPECT_TRUE(Tinted(scene, 2));
  EXPECT_EQ(scene.songs.keys.Voices().size(), 1u) << "the bass sounded by itself";

  ASSERT_TRUE(scene.songs.PressKey(12));
  ASSERT_NE(scene.songs.TickUntil([&] { return scene.songs.IsLit(14); }), -1);
  EXPECT_FALSE(Tinted(scene, 2)) << "its tint lasts until the next group";
}

TEST(HandsTest, TrainingTheBassSkipsTheMelodyOnlyGroupAndFinishes) {
  PracticeScene scene({{"song", kMelodyOverBass}});
  scene.songs.midi->practice.trainedChannel = PracticeOptions::kAccompaniment;
  scene.Tick();
  scene.songs.StartSong(0);
  scene.Ticks(2);
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(2));
  ASSERT_TRUE(scene.songs.PressKey(2));
  // The melody's last note plays half a second later with nothing to press.
  EXPECT_NE(scene.songs.TickUntil([&] { return scene.tab->text == SongsTabStatus::DONE; }, 60), -1);
  EXPECT_FALSE(Tinted(scene, 12));
  EXPECT_FALSE(Tinted(scene, 14));
}

TEST(HandsTest, TheStoredChoiceIsBothHandsUnlessAHandWasChosen) {
  engine::SettingsStore::OpenInMemory();
  EXPECT_EQ(PracticeOptions::Hands(), PracticeOptions::kBothHands);
  for (int channel : {PracticeOptions::kMelody, PracticeOptions::kAccompaniment}) {
    PracticeOptions::SetHands(channel);
    EXPECT_EQ(PracticeOptions::Hands(), channel);
  }
  PracticeOptions::SetHands(7);
  EXPECT_EQ(PracticeOptions::Hands(), PracticeOptions::kBothHands);
  engine::SettingsStore::Close();
}

}  // namespace
}  // namespace pianino
