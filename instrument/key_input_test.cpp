// How the keys answer pointers: sliding, pictures under the play modes, the effect report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analytics_dictionary_extensions.h"
#include "analytics/testing/recorded_analytics.h"
#include "instrument/core_audio.h"
#include "instrument/testing/keyboard_scene.h"

namespace pianino {
namespace {

using ::testing::ElementsAre;
using testing::KeyboardScene;

// Pointer ids handed to the router, which tracks each one apart, so a test can hold a key with one
// finger while the mouse hovers over another.
constexpr int kMouse = 0;
constexpr int kFinger = 1;
constexpr int kOtherFinger = 2;

class KeyInputTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Tick(); }
  void Press(int key, int pointer = kFinger) {
    scene.pointers().PressObject(pointer, scene.Key(key));
    scene.pointers().ReleasePointer(pointer);
  }
  // A released key's voice still counts here, since the tests run no further frame after SetUp.
  std::size_t voices() const { return scene.Voices().size(); }

  KeyboardScene scene;
};

// The key left goes back to its own picture and the key entered adds a voice: press 0, slide to 2
// and then to 3 gives 1, 2 and 3 voices.
TEST_F(KeyInputTest, SlidingWithTheFingerDownPlaysEachKeyEntered) {
  scene.pointers().PressObject(kFinger, scene.Key(0));
  scene.pointers().EnterObject(kFinger, scene.Key(2));
  EXPECT_EQ(voices(), 2u);
  EXPECT_EQ(scene.Picture(0), "key_white");
  EXPECT_EQ(scene.Picture(2), "key_white_pressed");
  scene.pointers().EnterObject(kFinger, scene.Key(3));
  EXPECT_EQ(voices(), 3u);
  EXPECT_EQ(scene.Picture(2), "key_white");
  EXPECT_EQ(scene.Picture(3), "key_black_pressed");
}

TEST_F(KeyInputTest, PointerWithNoButtonDownPlaysNothing) {
  scene.pointers().EnterObject(kMouse, scene.Key(4));
  scene.pointers().EnterObject(kMouse, scene.Key(5));
  EXPECT_EQ(voices(), 0u);
  EXPECT_EQ(scene.Picture(5), "key_white");
}

// Held state belongs to the pointer id: the first finger on key 3 gives one voice, the unpressed
// mouse adds none, and the other finger on key 7, then sliding to 8, makes three.
TEST_F(KeyInputTest, EachFingerKeepsItsOwnHeldState) {
  scene.pointers().PressObject(kFinger, scene.Key(3));
  // The mouse is not held, whatever the finger does.
  scene.pointers().EnterObject(kMouse, scene.Key(5));
  EXPECT_EQ(voices(), 1u);
  EXPECT_EQ(scene.Picture(5), "key_white");

  scene.pointers().PressObject(kOtherFinger, scene.Key(7));
  scene.pointers().ReleasePointer(kFinger);
  EXPECT_EQ(scene.Picture(3), "key_black");
  EXPECT_EQ(scene.Picture(7), "key_white_pressed");
  scene.pointers().EnterObject(kOtherFinger, scene.Key(8));
  EXPECT_EQ(voices(), 3u);
  EXPECT_EQ(scene.Picture(8), "key_black_pressed");
}

// The press began on key 0, yet the release has to reach key 1, where the pointer is now;
// otherwise the black key would stay shown pressed.
TEST_F(KeyInputTest, MouseLetGoOverAKeyItSlidOntoShowsThatKeyReleased) {
  scene.pointers().PressObject(kMouse, scene.Key(0));
  scene.pointers().EnterObject(kMouse, scene.Key(1));
  ASSERT_EQ(scene.Picture(1), "key_black_pressed");
  scene.pointers().ReleasePointer(kMouse);
  EXPECT_EQ(scene.Picture(0), "key_white");
  EXPECT_EQ(scene.Picture(1), "key_black");
}

TEST_F(KeyInputTest, KeyThatIsNotClickableTakesNoPress) {
  scene.keyboard->btn_pianoKeys[6]->takesPointer = false;
  EXPECT_FALSE(scene.pointers().PressObject(kFinger, scene.Key(6)));
  EXPECT_EQ(voices(), 0u);
}

// Free play ignores the mark and keeps it, a shown chord lights a marked key on release and keeps
// the mark, and training uses the mark up on the first SetTexture, whether that is a press or a
// release. A press shows the pressed picture in all three modes.
TEST_F(KeyInputTest, PicturesFollowThePlayMode) {
  struct Case {
    int mode;
    bool marked;
    bool press;
    int key;  // 0 is white, 1 black
    const char* picture;
    bool markedAfter;
  };
  const Case cases[] = {
      {CoreAudio::kFreePlay, false, true, 0, "key_white_pressed", false},
      {CoreAudio::kFreePlay, true, false, 0, "key_white", true},
      {CoreAudio::kFreePlay, true, false, 1, "key_black", true},
      {CoreAudio::kChordShown, true, false, 0, "key_white_lit", true},
      {CoreAudio::kChordShown, true, false, 1, "key_black_lit", true},
      {CoreAudio::kChordShown, true, true, 1, "key_black_pressed", true},
      {CoreAudio::kChordShown, false, false, 0, "key_white", false},
      {CoreAudio::kTrainingRuns, true, false, 0, "key_white_lit", false},
      {CoreAudio::kTrainingRuns, true, false, 1, "key_black_lit", false},
      {CoreAudio::kTrainingRuns, true, true, 0, "key_white_pressed", false},
      {CoreAudio::kTrainingRuns, false, false, 1, "key_black", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.marked ? " marked" : "") +
                 (c.press ? " pressed" : " released") + " key " + std::to_string(c.key));
    CoreAudio::typePlaying = c.mode;
    scene.keyboard->btn_pianoKeysState[c.key] = c.marked;
    scene.keyboard->SetTexture(c.press, c.key);
    EXPECT_EQ(scene.Picture(c.key), c.picture);
    EXPECT_EQ(scene.keyboard->btn_pianoKeysState[c.key], c.markedAfter);
  }
}

// SetTexture lights key 4 and clears its mark in the same call, so the release at the end of Press
// finds no mark and shows the plain picture.
TEST_F(KeyInputTest, TrainingMarkLightsTheKeyOnce) {
  CoreAudio::typePlaying = CoreAudio::kTrainingRuns;
  scene.keyboard->btn_pianoKeysState[4] = true;
  scene.keyboard->SetTexture(false, 4);
  EXPECT_EQ(scene.Picture(4), "key_white_lit");
  Press(4);
  EXPECT_EQ(scene.Picture(4), "key_white");
}

// The chord's mark outlives the press, which is why the release brings back the lit picture rather
// than the plain black one.
TEST_F(KeyInputTest, ChordKeyReturnsToLitWhenReleased) {
  CoreAudio::typePlaying = CoreAudio::kChordShown;
  scene.keyboard->btn_pianoKeysState[10] = true;
  scene.pointers().PressObject(kFinger, scene.Key(10));
  EXPECT_EQ(scene.Picture(10), "key_black_pressed");
  scene.pointers().ReleasePointer(kFinger);
  EXPECT_EQ(scene.Picture(10), "key_black_lit");
}

// The first press reports the effect in use at the start, and later presses stay silent until
// SetEffect changes it: keys 0, 6 and 8 report, keys 2, 4 and 7 do not. The slide onto key 5 is
// the fourth voice but leaves the report to key 6.
TEST_F(KeyInputTest, ChooseEffectGoesOutOnTheFirstPressAfterEachChange) {
  AnalyticsManager::testing::RecordedAnalytics analytics;
  Press(0);
  Press(2);
  scene.pointers().PressObject(kFinger, scene.Key(4));
  scene.keyboard->SetEffect(true);
  // Sliding with the new effect plays it but reports nothing.
  scene.pointers().EnterObject(kFinger, scene.Key(5));
  scene.pointers().ReleasePointer(kFinger);
  EXPECT_EQ(voices(), 4u);
  Press(6);
  Press(7);
  scene.keyboard->SetEffect(false);
  Press(8);
  EXPECT_THAT(analytics.Events(),
              ElementsAre("choose.effect {name=classic}", "choose.effect {name=phaser}",
                          "choose.effect {name=classic}"));
  EXPECT_EQ(AnalyticsDictionaryExtensions::GetAnalyticsWord("name"), "classic");
}

}  // namespace
}  // namespace pianino
