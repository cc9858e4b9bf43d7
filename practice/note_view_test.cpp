// The note view over a small training song, frame by frame: bars over their keys, falling by the
// song's spacing, standing while the training waits, coloured by channel; the free-play trail.
#include "practice/note_view.h"

#include <gtest/gtest.h>

#include <optional>

#include "practice/testing/practice_scene.h"

namespace pianino {
namespace {

using testing::PracticeScene;

// Half a second per 480 ticks. Key 12 (file note 48) alone, then key 14 (50) of the melody with
// key 2 (38) of the accompaniment, which lasts a second.
constexpr const char* kTwoGroups =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 On ch=1 n=50 v=90\n"
    "480 On ch=2 n=38 v=90\n"
    "960 Off ch=1 n=50 v=0\n"
    "1440 Off ch=2 n=38 v=0\n";

constexpr float kPixelsPerSecond = PracticeScene::kViewBottom / 3.0f;  // 3 s of song in view

// The bar over key `key`'s column (keys are 80 pixels apart from x = 0), if one is laid.
std::optional<NoteView::Bar> BarOver(const NoteView& view, int key) {
  const float centre = 80.0f * key + 35;
  for (int i = 0; i < view.barCount(); ++i) {
    const NoteView::Bar& bar = view.bar(i);
    if (bar.x < centre && centre < bar.x + bar.width) return bar;
  }
  return std::nullopt;
}

float Bottom(const NoteView::Bar& bar) {
  return bar.y + bar.height;
}

TEST(NoteViewTest, BarsFallTowardsTheirKeysAndStandWhereTheTrainingWaits) {
  PracticeScene scene({{"song", kTwoGroups}});
  scene.Tick();
  scene.songs.StartSong(0);
  scene.Tick();
  ASSERT_EQ(scene.view->barCount(), 3);
  const auto first = BarOver(*scene.view, 12);
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(Bottom(*first), PracticeScene::kViewBottom) << "the lit note sits on its key";
  EXPECT_NEAR(first->height, 0.5f * kPixelsPerSecond, 0.01f) << "as long as its note";
  const auto melody = BarOver(*scene.view, 14), bass = BarOver(*scene.view, 2);
  ASSERT_TRUE(melody && bass);
  EXPECT_NEAR(Bottom(*melody), PracticeScene::kViewBottom - 0.5f * kPixelsPerSecond, 0.01f);
  EXPECT_NEAR(bass->height, 1.0f * kPixelsPerSecond, 0.01f);
  EXPECT_EQ(melody->color, scene.view->melodyColor);
  EXPECT_EQ(bass->color, scene.view->accompanimentColor);

  scene.Ticks(120);
  EXPECT_NEAR(Bottom(*BarOver(*scene.view, 14)), Bottom(*melody), 0.01f)
      << "nothing moves while the lit key waits";

  ASSERT_TRUE(scene.songs.PressKey(12));
  scene.Ticks(16);  // about half of the half-second spacing
  const float halfway = Bottom(*BarOver(*scene.view, 14));
  EXPECT_GT(halfway, Bottom(*melody) + 0.3f * 0.5f * kPixelsPerSecond);
  EXPECT_LT(halfway, PracticeScene::kViewBottom - 0.3f * 0.5f * kPixelsPerSecond);

  ASSERT_NE(scene.songs.TickUntil([&] { return scene.songs.IsLit(2); }), -1);
  scene.Tick();
  EXPECT_FLOAT_EQ(Bottom(*BarOver(*scene.view, 14)), PracticeScene::kViewBottom);
  EXPECT_FALSE(BarOver(*scene.view, 12)) << "a note that has ended leaves the view";
}

TEST(NoteViewTest, BlackKeysBarsDrawOverTheWhiteOnes) {
  // Key 13 (file note 49) is black and comes first in the file.
  PracticeScene scene({{"song",
                        "480 0 120 4\n"
                        "0 On ch=1 n=49 v=90\n"
                        "0 On ch=2 n=48 v=90\n"
                        "480 Off ch=1 n=49 v=0\n"
                        "480 Off ch=2 n=48 v=0\n"}});
  scene.Tick();
  scene.songs.StartSong(0);
  scene.Ticks(2);
  ASSERT_EQ(scene.view->barCount(), 2);
  EXPECT_EQ(scene.view->bar(0).color, scene.view->accompanimentColor) << "key 12, white";
  EXPECT_EQ(scene.view->bar(1).color, scene.view->melodyColor) << "key 13, black, last";
}

TEST(NoteViewTest, AnImportedSongsBandLaysNoBars) {
  // Key 12 of the right hand over key 4 (file note 40) of the band on channel 17.
  PracticeScene scene({{"song",
                        "480 0 120 4\n"
                        "0 On ch=1 n=48 v=90\n"
                        "0 On ch=17 n=40 v=90\n"
                        "480 Off ch=1 n=48 v=0\n"
                        "480 Off ch=17 n=40 v=0\n"}});
  scene.Tick();
  scene.songs.StartSong(0);
  scene.Ticks(2);
  ASSERT_EQ(scene.view->barCount(), 1);
  EXPECT_TRUE(BarOver(*scene.view, 12));
  EXPECT_FALSE(BarOver(*scene.view, 4)) << "the band is heard, not played";
}

TEST(NoteViewTest, InFreePlayAKeyPlayedRisesAwayAndLeaves) {
  PracticeScene scene({{"song", kTwoGroups}});
  scene.Tick();
  EXPECT_EQ(scene.view->barCount(), 0);
  auto& pointers = scene.songs.keys.pointers();
  ASSERT_TRUE(pointers.PressObject(3, scene.songs.keys.Key(5)));
  scene.Ticks(30);
  const auto held = BarOver(*scene.view, 5);
  ASSERT_TRUE(held);
  EXPECT_FLOAT_EQ(Bottom(*held), PracticeScene::kViewBottom) << "a held key's bar grows from it";
  EXPECT_GT(held->height, 0);

  pointers.ReleasePointer(3);
  scene.Ticks(30);
  const auto risen = BarOver(*scene.view, 5);
  ASSERT_TRUE(risen);
  EXPECT_LT(Bottom(*risen), PracticeScene::kViewBottom - 100) << "released, it rises";
  EXPECT_NEAR(risen->height, held->height, 12);

  scene.Ticks(static_cast<int>(scene.view->trailSeconds * 60));
  EXPECT_EQ(scene.view->barCount(), 0) << "and is gone once out of the view";
}

// The view spans the 1920-pixel screen: a note beyond the shown keys rises at the edge on its
// side, a bar of the edge's width, for as long as it is held, then leaves as a key's does.
TEST(NoteViewTest, InFreePlayNotesBeyondTheShownKeysRiseAtTheEdgeOnTheirSide) {
  PracticeScene scene({{"song", kTwoGroups}});
  scene.Tick();
  CoreAudio& keyboard = *scene.songs.keys.keyboard;
  const float edge = 1920 * NoteView::kEdgeShare;
  struct Case {
    const char* what;
    int slot;  // as the keyboard tells of it, octave 1 showing slots 0..23
    float x;
  } cases[] = {{"a0, below", -15, 0},
               {"c4, the bank above", 24, 1920 - edge},
               {"c8, above", 72, 1920 - edge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keyboard.onNote.Invoke(c.slot, 100);
    scene.Ticks(30);
    ASSERT_EQ(scene.view->barCount(), 1);
    const NoteView::Bar held = scene.view->bar(0);
    EXPECT_FLOAT_EQ(held.x, c.x);
    EXPECT_FLOAT_EQ(held.width, edge);
    EXPECT_FLOAT_EQ(Bottom(held), PracticeScene::kViewBottom) << "held, it grows from the keys";
    keyboard.onNote.Invoke(c.slot, 0);
    scene.Ticks(30);
    ASSERT_EQ(scene.view->barCount(), 1);
    EXPECT_LT(Bottom(scene.view->bar(0)), PracticeScene::kViewBottom - 100) << "released, it rises";
    scene.Ticks(static_cast<int>(scene.view->trailSeconds * 60));
    EXPECT_EQ(scene.view->barCount(), 0);
  }
  keyboard.onNote.Invoke(5, 100);  // a shown key's note: its picture, not the event, tells
  scene.Ticks(2);
  EXPECT_EQ(scene.view->barCount(), 0);
}

}  // namespace
}  // namespace pianino
