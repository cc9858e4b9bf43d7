// The training player on the keyboard, frame by frame: which keys light and when, the wait for
// every lit key, the song's spacing counted from the completed group, the octave switch, and
// what row clicks do to a song that loads or trains.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "instrument/core_midi.h"
#include "instrument/exg.h"
#include "instrument/testing/dominant_pitch.h"
#include "instrument/testing/songs_scene.h"

namespace pianino {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::SongsScene;

// 480 ticks per quarter note at 120 a minute: 480 ticks are half a second. File note 48 is
// key 12, 50 key 14, 52 key 16, 55 key 19.
constexpr const char* kChordThenNote =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "0 On ch=1 n=52 v=90\n"
    "0 On ch=1 n=55 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 Off ch=1 n=52 v=0\n"
    "480 Off ch=1 n=55 v=0\n"
    "480 On ch=1 n=50 v=90\n"
    "960 Off ch=1 n=50 v=0\n";

// The first note starts two seconds into the song, the second half a second later.
constexpr const char* kTwoLateNotes =
    "480 0 120 4\n"
    "1920 On ch=1 n=48 v=90\n"
    "2400 Off ch=1 n=48 v=0\n"
    "2400 On ch=1 n=50 v=90\n"
    "2880 Off ch=1 n=50 v=0\n";

// A melody over an imported song's band (channel 17): file note 40 under the first note, 43
// alone between the two.
constexpr const char* kMelodyOverABand =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "0 On ch=17 n=40 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 Off ch=17 n=40 v=0\n"
    "480 On ch=17 n=43 v=90\n"
    "960 Off ch=17 n=43 v=0\n"
    "960 On ch=1 n=50 v=90\n"
    "1440 Off ch=1 n=50 v=0\n";

TEST(TrainingPlayerTest, TheBandSoundsByItselfAndIsNeverWaitedFor) {
  SongsScene scene({{"band", kMelodyOverABand}});
  std::vector<int> sounded, ended;  // bank slots, as they start and end
  const engine::EventToken token = scene.keys.keyboard->onNote.Add(
      [&](int slot, int velocity) { (velocity > 0 ? sounded : ended).push_back(slot); });
  scene.Tick();
  scene.StartSong(0);
  scene.Tick();
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12));
  EXPECT_THAT(scene.ClickableKeys(), ElementsAre(12)) << "the band's key takes no press";
  EXPECT_THAT(sounded, ElementsAre(4)) << "the band's note sounds with the first group";
  scene.Ticks(40);  // past its half second
  EXPECT_THAT(ended, ElementsAre(4)) << "a MIDI output hears it end after its length";

  ASSERT_TRUE(scene.PressKey(12));
  const int frames = scene.TickUntil([&] {
    EXPECT_THAT(scene.LitKeys(), ::testing::AnyOf(IsEmpty(), ElementsAre(14)));
    return scene.IsLit(14);
  });
  EXPECT_NE(frames, -1) << "the next melody note lights without a press on the band";
  // The band sounds its own notes, whichever octave the keyboard shows.
  EXPECT_THAT(sounded, ElementsAre(4, CoreAudio::SlotFor(12, CoreAudio::octaveID), 7))
      << "the band's second note sounded by itself";
  scene.keys.keyboard->onNote.Remove(token);
}

// The three note-ons share tick 0 and form one group, yet they light one per frame in file order.
// The next note waits until all three keys have been pressed.
TEST(TrainingPlayerTest, ChordLightsANoteAFrameAndWaitsForEveryKeyOnce) {
  SongsScene scene({{"chord", kChordThenNote}});
  scene.Tick();
  scene.StartSong(0);
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12));
  scene.Tick();
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12, 16));
  scene.Tick();
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12, 16, 19));
  EXPECT_THAT(scene.ClickableKeys(), ElementsAre(12, 16, 19)) << "only the lit keys take presses";

  ASSERT_TRUE(scene.PressKey(16));
  scene.Ticks(2);
  // Key 16 has already been pressed. Were this press counted too, the one on 19 would be the third
  // and complete the chord with key 12 still unpressed.
  ASSERT_TRUE(scene.PressKey(16));
  scene.Ticks(60);
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12, 19)) << "a key pressed twice counts once";
  ASSERT_TRUE(scene.PressKey(19));
  scene.Ticks(60);
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12));
  ASSERT_TRUE(scene.PressKey(12));
  EXPECT_NE(scene.TickUntil([&] { return scene.IsLit(14); }), -1);
  EXPECT_THAT(scene.LitKeys(), ElementsAre(14));
  EXPECT_THAT(scene.ClickableKeys(), ElementsAre(14));
}

TEST(TrainingPlayerTest, FirstGroupAtOnceLaterOnesTheirSpacingAfterTheLastPress) {
  SongsScene scene({{"late", kTwoLateNotes}});
  scene.Tick();
  scene.ClickRow(0);
  // The loading label turns empty when the parse is over; reading the clock then keeps the load
  // time out of the measurement.
  scene.TickUntil([&] { return scene.LoadingLabel(0).empty(); });
  const float paused = engine::Time::time();
  scene.TickUntil([&] { return !scene.LitKeys().empty(); });
  EXPECT_NEAR(engine::Time::time() - paused, 1.0f, 1e-4)
      << "the song's first two seconds are not waited for";
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12));

  // A slow player slows the song down: the next note waits for the press.
  scene.Ticks(180);
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12));
  const float pressed = engine::Time::time();
  ASSERT_TRUE(scene.PressKey(12));
  scene.TickUntil([&] { return scene.IsLit(14); });
  // The song puts 2400 - 1920 = 480 ticks between the two note-ons, half a second at this tempo.
  // The lower bound leaves 1e-4 for float rounding, the upper one two sixtieths of a second for
  // frame steps.
  const float spacing = engine::Time::time() - pressed;
  EXPECT_GE(spacing, 0.5f - 1e-4f);
  EXPECT_LE(spacing, 0.5f + 2.0f / 60.0f) << "the group is seen complete a frame after the press";
}

// A high group, a low one, then one with a note in each position: file note 76 is index 40
// (E5), 48 is 12 (C3), 50 is 14 (D3) and 79 is 43 (G5).
constexpr const char* kHighLowMixed =
    "480 0 120 4\n"
    "0 On ch=1 n=76 v=90\n"
    "480 Off ch=1 n=76 v=0\n"
    "480 On ch=1 n=48 v=90\n"
    "960 Off ch=1 n=48 v=0\n"
    "960 On ch=1 n=50 v=90\n"
    "960 On ch=1 n=79 v=90\n"
    "1440 Off ch=1 n=50 v=0\n"
    "1440 Off ch=1 n=79 v=0\n";

// Each lit key sounds the note it lights: a group all in the other position moves the keyboard
// there, and a group in both positions folds its outside note into the keyboard's by octaves.
TEST(TrainingPlayerTest, EachPressedKeySoundsItsNoteFoldedIntoTheKeyboardsPosition) {
  SongsScene scene({{"high low mixed", kHighLowMixed}}, testing::KeyboardScene::Bank::kSines);
  scene.Tick();
  ASSERT_EQ(CoreAudio::octaveID, 1);
  scene.StartSong(0);
  struct Group {
    std::vector<int> keys;
    int octave;
    std::vector<int> slots;  // what each key sounds, in the order of keys
  };
  const Group groups[] = {
      {{16}, 2, {40}},          // E5 alone: the keyboard moves up
      {{12}, 1, {12}},          // C3 alone: back down, not C5
      {{14, 19}, 1, {14, 19}},  // D3 and G5: the keyboard stays, G5 sounds as G3
  };
  for (const Group& group : groups) {
    SCOPED_TRACE("group at key " + std::to_string(group.keys.front()));
    scene.TickUntil([&] { return scene.LitKeys().size() == group.keys.size(); });
    ASSERT_EQ(scene.LitKeys(), group.keys);
    EXPECT_EQ(CoreAudio::octaveID, group.octave);
    EXPECT_EQ(scene.keys.octaveLabel->text, std::to_string(group.octave));
    for (std::size_t i = 0; i < group.keys.size(); ++i) {
      scene.keys.RenderLeft(testing::KeyboardScene::kSineFrames + 4800);  // earlier voices end
      ASSERT_TRUE(scene.PressKey(group.keys[i]));
      const double pitch = testing::DominantPitchHz(scene.keys.RenderLeft(16384), 48000);
      EXPECT_NEAR(pitch, testing::KeyboardScene::PitchOf(group.slots[i]),
                  testing::KeyboardScene::PitchOf(group.slots[i]) * 0.005)
          << "key " << group.keys[i];
    }
  }
}

// The player moves the keyboard while a group is lit: the key still to be pressed lights again
// where it sounds its note, folded into the new position.
TEST(TrainingPlayerTest, AnOctaveSwitchWhileAGroupIsLitMovesItsWaitingKeys) {
  // File notes 48 and 52: indices 12 (C3) and 16 (E3), together.
  SongsScene scene({{"pair",
                     "480 0 120 4\n"
                     "0 On ch=1 n=48 v=90\n"
                     "0 On ch=1 n=52 v=90\n"
                     "480 Off ch=1 n=48 v=0\n"
                     "480 Off ch=1 n=52 v=0\n"}},
                   testing::KeyboardScene::Bank::kSines);
  scene.Tick();
  scene.StartSong(0);
  scene.Tick();
  ASSERT_EQ(scene.LitKeys(), (std::vector<int>{12, 16}));
  ASSERT_TRUE(scene.PressKey(12));
  scene.keys.keyboard->_setOctave(true);
  scene.Tick();
  EXPECT_EQ(scene.LitKeys(), std::vector<int>{4}) << "E3 folded up into octave 2's E4";
  EXPECT_EQ(scene.ClickableKeys(), std::vector<int>{4});
  scene.keys.RenderLeft(testing::KeyboardScene::kSineFrames + 4800);
  ASSERT_TRUE(scene.PressKey(4));
  EXPECT_NEAR(testing::DominantPitchHz(scene.keys.RenderLeft(16384), 48000),
              testing::KeyboardScene::PitchOf(28), testing::KeyboardScene::PitchOf(28) * 0.005);
  scene.Ticks(3);
  EXPECT_TRUE(scene.LitKeys().empty());
}

// Finishing takes a press, not the passing of the note's 480 ticks. It reports the title once but
// leaves the player in the training state, and a click on the row is what brings back free play.
TEST(TrainingPlayerTest, LastNoteMustBePressedThenTheSongIsFinished) {
  SongsScene scene({{"one note", "480 0 120 4\n0 On ch=1 n=48 v=90\n480 Off ch=1 n=48 v=0\n"}});
  std::vector<std::string> finished;
  const engine::EventToken token = CoreMidi::onTrainingFinished.Add(
      [&](const std::string& title) { finished.push_back(title); });
  scene.Tick();
  scene.StartSong(0);
  scene.Ticks(120);
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12));
  EXPECT_THAT(scene.ClickableKeys(), ElementsAre(12));
  EXPECT_THAT(finished, IsEmpty()) << "its last note waits for its press";
  ASSERT_TRUE(scene.PressKey(12));
  scene.Ticks(5);
  EXPECT_THAT(scene.ClickableKeys(), IsEmpty());
  EXPECT_THAT(finished, ElementsAre("one note"));
  // The handler holds a reference to the local vector, and the event outlives this test, so the
  // handler has to go before the vector does.
  CoreMidi::onTrainingFinished.Remove(token);
  EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kTrainingRuns);
  EXPECT_TRUE(scene.Row(0).IsPlaying());
  EXPECT_EQ(scene.midi->currentId, 0);
  // The finished song's row still stops it.
  ASSERT_TRUE(scene.ClickRow(0));
  EXPECT_EQ(scene.ClickableKeys().size(), 24u);
  EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kFreePlay);
}

// The group completes on the press, so its keys stop taking pointers under a finger that is
// still down; the release at the key is refused from then on.
TEST(TrainingPlayerTest, KeysHeldAsTheSongFinishesShowReleased) {
  SongsScene scene({{"chord", kChordThenNote}});
  scene.Tick();
  scene.StartSong(0);
  scene.Ticks(2);
  ASSERT_TRUE(scene.PressKey(12));
  ASSERT_TRUE(scene.PressKey(16));
  constexpr int kFinger = 5;
  // This finger stays down. Its press is the last one the chord needs, so the group ends while key
  // 19 is still held.
  ASSERT_TRUE(scene.keys.pointers().PressObject(kFinger, scene.keys.Key(19)));
  EXPECT_EQ(scene.keys.Picture(19), "key_white_pressed");
  scene.TickUntil([&] { return scene.IsLit(14); });
  EXPECT_EQ(scene.keys.Picture(19), "key_white") << "held while its group ended";

  // Key 14 is the song's last note, so this press, also held, finishes the song.
  ASSERT_TRUE(scene.keys.pointers().PressObject(kFinger + 1, scene.keys.Key(14)));
  scene.Ticks(5);
  ASSERT_THAT(scene.ClickableKeys(), IsEmpty()) << "the song is finished";
  EXPECT_EQ(scene.keys.Picture(14), "key_white");
  // The key has taken no pointers since the song finished, so the release returns false and the
  // picture stays as it is.
  EXPECT_FALSE(scene.keys.pointers().ReleaseOverObject(kFinger + 1, scene.keys.Key(14)));
  EXPECT_EQ(scene.keys.Picture(14), "key_white");
}

TEST(TrainingRowsTest, ClicksWhileASongLoadsDoNothing) {
  std::string longSong = kChordThenNote;
  for (int i = 0; i < 200; ++i) longSong += "meta\n";
  SongsScene scene({{"long", longSong}, {"other", kChordThenNote}});
  scene.Tick();
  ASSERT_TRUE(scene.ClickRow(0));
  scene.Tick();
  // One click goes to another row and one to the loading row itself; neither may switch, stop or
  // restart the song.
  ASSERT_TRUE(scene.ClickRow(1));
  ASSERT_TRUE(scene.ClickRow(0));
  EXPECT_TRUE(scene.midi->isLoading);
  EXPECT_EQ(scene.midi->currentId, 0);
  EXPECT_TRUE(scene.Row(0).IsPlaying());
  EXPECT_FALSE(scene.Row(1).IsPlaying());
  EXPECT_EQ(scene.LoadingLabel(1), "");
  scene.Tick();
  EXPECT_EQ(scene.LoadingLabel(0), "Loading 30%") << "the parse went on undisturbed";
  scene.TickUntil([&] { return !scene.LitKeys().empty(); });
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12)) << "the first song's chord begins to light";
}

TEST(TrainingRowsTest, SecondClickOnTheTrainingRowStopsIt) {
  SongsScene scene({{"chord", kChordThenNote}});
  int finished = 0;
  const engine::EventToken token =
      CoreMidi::onTrainingFinished.Add([&](const std::string&) { ++finished; });
  scene.Tick();
  scene.StartSong(0);
  scene.Ticks(3);
  ASSERT_TRUE(scene.ClickRow(0));
  EXPECT_EQ(scene.ClickableKeys().size(), 24u);
  // No key may keep a lit or pressed picture after the stop; each shows one of the two plain ones.
  for (int k = 0; k < CoreAudio::kKeyCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_THAT(scene.keys.Picture(k), ::testing::AnyOf("key_black", "key_white"));
  }
  EXPECT_FALSE(scene.Row(0).IsPlaying());
  EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kFreePlay);
  EXPECT_EQ(scene.midi->currentId, -1);
  scene.Ticks(120);
  EXPECT_THAT(scene.LitKeys(), IsEmpty()) << "nothing of the song goes on";
  EXPECT_EQ(finished, 0) << "a stopped song is not finished";
  CoreMidi::onTrainingFinished.Remove(token);
}

TEST(TrainingRowsTest, ClickOnAnotherRowSwitchesSongs) {
  SongsScene scene({{"chord", kChordThenNote},
                    {"high",
                     "480 0 120 4\n0 On ch=1 n=40 v=90\n"
                     "480 Off ch=1 n=40 v=0\n"}});
  scene.Tick();
  scene.StartSong(0);
  scene.Ticks(3);
  ASSERT_TRUE(scene.ClickRow(1));
  EXPECT_FALSE(scene.Row(0).IsPlaying());
  EXPECT_TRUE(scene.Row(1).IsPlaying());
  EXPECT_EQ(scene.midi->currentId, 1);
  // No frame has passed since the click, so the switch itself clears the old song's keys and shows
  // 0%.
  EXPECT_EQ(scene.LoadingLabel(1), "Loading 0%");
  EXPECT_THAT(scene.LitKeys(), IsEmpty());
  EXPECT_THAT(scene.ClickableKeys(), IsEmpty()) << "no key plays while the song loads";
  scene.TickUntil([&] { return !scene.LitKeys().empty(); });
  // File note 40 folds to key 4, which the chord song does not use, so this key can come from the
  // new song alone.
  EXPECT_THAT(scene.LitKeys(), ElementsAre(4));
}

TEST(TrainingRowsTest, ResetWhileLoadingFreesTheRows) {
  // The chord panel resets a song that is still loading when a chord is chosen.
  SongsScene scene({{"first", kChordThenNote}, {"second", kChordThenNote}});
  scene.Tick();
  scene.StartSong(0);
  ASSERT_TRUE(scene.ClickRow(1));
  // Reset has to clear the loading state at once: no frame runs before the next click, and a click
  // during a load is ignored.
  scene.midi->Reset();
  EXPECT_FALSE(scene.midi->isLoading);
  EXPECT_EQ(scene.LoadingLabel(1), "");
  EXPECT_FALSE(scene.Row(1).IsPlaying());
  ASSERT_TRUE(scene.ClickRow(0));
  EXPECT_TRUE(scene.midi->isLoading) << "rows take clicks again";
  EXPECT_EQ(scene.midi->currentId, 0);
}

TEST(TrainingRowsTest, RowsOfADestroyedListIgnoreClicks) {
  SongsScene scene({{"chord", kChordThenNote}});
  scene.Tick();
  TrainingTrackPanel& row = scene.Row(0);
  // The row outlives its list, and its object is pressed directly. The press is still taken, but
  // no loading text appears and the row does not turn to its playing look.
  engine::Object::Destroy(scene.midi);
  scene.Tick();
  ASSERT_TRUE(scene.keys.pointers().PressObject(1, row.sceneObject()));
  scene.keys.pointers().ReleasePointer(1);
  EXPECT_EQ(row.LoadingText()->text, "");
  EXPECT_FALSE(row.IsPlaying());
}

}  // namespace
}  // namespace pianino
