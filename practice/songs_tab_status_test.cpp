// Where the player is, through the frame loop: the Songs tab with the training song's title,
// then "Done" on the tab and the row once the last group is pressed, and back to "Songs".
#include "practice/songs_tab_status.h"

#include <gtest/gtest.h>

#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using testing::PracticeScene;

constexpr const char* kOneNote =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "480 Off ch=1 n=48 v=0\n";

TEST(SongsTabStatusTest, TheTabNamesTheSongThenSaysItIsDoneUntilTheRowIsClickedAgain) {
  PracticeScene scene({{"First", kOneNote}, {"Second", kOneNote}});
  scene.Tick();
  EXPECT_EQ(scene.tab->text, "Songs");
  scene.songs.StartSong(1);
  EXPECT_EQ(scene.tab->text, "Second");
  EXPECT_EQ(scene.songs.LoadingLabel(1), "");
  const auto statePicture = [&] { return scene.songs.Row(1).PlayButtonImage()->sprite->name(); };
  EXPECT_EQ(statePicture(), "row_playing");

  ASSERT_TRUE(scene.songs.PressKey(12));
  scene.Ticks(3);
  EXPECT_EQ(scene.tab->text, SongsTabStatus::DONE);
  EXPECT_EQ(scene.songs.LoadingLabel(1), SongsTabStatus::DONE);
  EXPECT_TRUE(scene.songs.ClickableKeys().empty()) << "the finished song still holds the keys";
  EXPECT_EQ(statePicture(), "row_normal") << "nothing plays: no stop mark";

  ASSERT_TRUE(scene.songs.ClickRow(1));
  scene.Tick();
  EXPECT_EQ(scene.tab->text, "Songs");
  EXPECT_EQ(scene.songs.LoadingLabel(1), "");
  EXPECT_EQ(scene.songs.ClickableKeys().size(), 24u);
}

TEST(SongsTabStatusTest, ASongThatCannotLoadLeavesTheTabAtSongs) {
  PracticeScene scene({{"Missing", std::nullopt}});
  scene.Tick();
  ASSERT_TRUE(scene.songs.ClickRow(0));
  scene.Ticks(5);
  EXPECT_EQ(scene.tab->text, "Songs");
  EXPECT_EQ(scene.songs.LoadingLabel(0), "File missing");
}

}  // namespace
}  // namespace pianino
