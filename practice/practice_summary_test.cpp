// The feedback summary through the frame loop: wrong keys let through and counted, the summary
// at the song's end, and the best result per song in the settings store and on its row.
#include "practice/practice_summary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/storage/settings_store.h"
#include "engine/ui/keyboard.h"
#include "practice/practice_loop.h"
#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using testing::PracticeScene;

// Key 12, then key 14 half a second later: a second of song.
constexpr const char* kTwoNotes =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 On ch=1 n=50 v=90\n"
    "960 Off ch=1 n=50 v=0\n";

class PracticeSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::OpenInMemory();
    scene.summary->SetEnabled(true);
    scene.Tick();
  }
  void TearDown() override { engine::SettingsStore::Close(); }

  // Plays the song through, pressing `wrong` wrong keys (key 5) before the first right one.
  void Pass(int wrong) {
    scene.songs.StartSong(0);
    for (int i = 0; i < wrong; ++i) ASSERT_TRUE(scene.songs.PressKey(5));
    ASSERT_TRUE(scene.songs.PressKey(12));
    ASSERT_NE(scene.songs.TickUntil([&] { return scene.songs.IsLit(14); }), -1);
    ASSERT_TRUE(scene.songs.PressKey(14));
    scene.Ticks(3);  // the player sees the group complete, then the song end
  }
  std::string BestOnRow() {
    for (engine::Node* child : scene.songs.Row(0).node().children()) {
      if (child->sceneObject().name() == PracticeSummary::BEST_LABEL)
        return child->sceneObject().GetComponent<engine::Text>()->text;
    }
    return "no label";
  }

  PracticeScene scene{std::initializer_list<testing::SongsScene::Song>{{"Song", kTwoNotes}}};
};

TEST_F(PracticeSummaryTest, WrongKeysSoundAndCountAndTheSummaryShowsAtTheEnd) {
  EXPECT_EQ(BestOnRow(), "") << "never finished";
  scene.songs.StartSong(0);
  const std::size_t voices = scene.songs.keys.Voices().size();
  ASSERT_TRUE(scene.songs.PressKey(5)) << "an unlit key takes the press";
  EXPECT_EQ(scene.songs.keys.Voices().size(), voices + 1) << "and sounds";
  ASSERT_TRUE(scene.songs.PressKey(12));
  EXPECT_FALSE(scene.summary->box->activeOwn()) << "not before the end";
  ASSERT_NE(scene.songs.TickUntil([&] { return scene.songs.IsLit(14); }), -1);
  ASSERT_TRUE(scene.songs.PressKey(14));
  scene.Ticks(3);

  const PracticeSummary::Result& result = scene.summary->result();
  EXPECT_EQ(result.groups, 2);
  EXPECT_EQ(result.wrongKeys, 1);
  EXPECT_NEAR(result.seconds, 0.5f, 0.1f) << "the spacing, as the presses came at once";
  EXPECT_FLOAT_EQ(result.songSeconds, 1.0f);
  EXPECT_TRUE(scene.summary->box->activeOwn());
  EXPECT_NE(scene.summary->text->text.find("Wrong keys: 1"), std::string::npos)
      << scene.summary->text->text;
  EXPECT_EQ(BestOnRow().rfind("Best: 1 wrong", 0), 0u) << BestOnRow();

  ASSERT_TRUE(scene.songs.ClickRow(0));
  scene.Tick();
  EXPECT_FALSE(scene.summary->box->activeOwn()) << "the summary goes with the song";
}

// Every press of an unlit key counts, whatever pressed it; a finger sliding on from a key it
// pressed makes no press of its own.
TEST_F(PracticeSummaryTest, WrongKeysCountEveryPressButNoSlide) {
  constexpr int kFinger = 7;
  engine::PointerRouter& pointers = scene.songs.keys.pointers();
  struct Case {
    const char* what;
    std::function<void()> play;
    int wrong;
  };
  const Case cases[] = {
      {"a finger", [&] { scene.songs.PressKey(5); }, 1},
      {"a computer key",
       [] {
         engine::Keyboard::Press(SDLK_v);
         engine::Keyboard::Release(SDLK_v);
       },
       1},
      {"a finger sliding on",
       [&] {
         pointers.PressObject(kFinger, scene.songs.keys.Key(5));
         pointers.EnterObject(kFinger, scene.songs.keys.Key(7));
         pointers.ReleasePointer(kFinger);
       },
       1},
  };
  engine::Keyboard::Reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.songs.StartSong(0);
    c.play();
    EXPECT_EQ(scene.summary->result().wrongKeys, c.wrong);
    ASSERT_TRUE(scene.songs.ClickRow(0));  // stops the song
    scene.Tick();
  }
}

TEST_F(PracticeSummaryTest, TheBestPassIsKeptFewestWrongKeysFirst) {
  struct Case {
    int wrong;
    int bestWrong;
  } cases[] = {{2, 2}, {0, 0}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrong);
    Pass(c.wrong);
    EXPECT_EQ(scene.summary->result().wrongKeys, c.wrong);
    const std::optional<PracticeSummary::Result> best = PracticeSummary::Best("Song");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->wrongKeys, c.bestWrong);
    EXPECT_EQ(BestOnRow().rfind("Best: " + std::to_string(c.bestWrong) + " wrong", 0), 0u);
    ASSERT_TRUE(scene.songs.ClickRow(0));  // stops the finished song
    scene.Tick();
  }
}

TEST_F(PracticeSummaryTest, EachTurnOfALoopShowsItsPassForAWhileAndKeepsNoBest) {
  auto* loop = scene.songs.midi->sceneObject().AddComponent<PracticeLoop>();
  loop->coreMidi = scene.songs.midi;
  loop->SetBars(2);  // four beats a bar at 120: both notes, a loop of four seconds
  scene.songs.StartSong(0);
  ASSERT_TRUE(scene.songs.PressKey(5));
  ASSERT_TRUE(scene.songs.PressKey(12));
  ASSERT_NE(scene.songs.TickUntil([&] { return scene.songs.IsLit(14); }), -1);
  ASSERT_TRUE(scene.songs.PressKey(14));
  scene.Ticks(3);
  EXPECT_EQ(scene.songs.midi->practice.loopPasses, 1);
  EXPECT_TRUE(scene.summary->box->activeOwn());
  EXPECT_EQ(scene.summary->lastPass().groups, 2);
  EXPECT_EQ(scene.summary->lastPass().wrongKeys, 1);
  EXPECT_FLOAT_EQ(scene.summary->lastPass().songSeconds, 4);
  EXPECT_FALSE(PracticeSummary::Best("Song")) << "a pass is no finished song";

  scene.Ticks(static_cast<int>(PracticeSummary::kPassSummarySeconds * 60) + 1);
  EXPECT_FALSE(scene.summary->box->activeOwn()) << "the view comes back for the next pass";
  EXPECT_EQ(scene.summary->result().wrongKeys, 0) << "the next pass counts afresh";
}

}  // namespace
}  // namespace pianino
