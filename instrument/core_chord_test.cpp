// The chords panel on the keyboard beside the song list: which keys a chord lights and leaves
// clickable, choosing again and switching straight to another chord, the song a chord ends, and
// the chains of markers the AI switch shows with the counter and the event they bring.
#include "instrument/core_chord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "analytics/testing/recorded_analytics.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/builders.h"
#include "instrument/testing/songs_scene.h"

namespace pianino {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::SongsScene;

// Two notes half a second apart; file note 48 is key 12, 50 key 14.
constexpr const char* kTwoNotes =
    "480 0 120 4\n"
    "0 On ch=1 n=48 v=90\n"
    "480 Off ch=1 n=48 v=0\n"
    "480 On ch=1 n=50 v=90\n"
    "960 Off ch=1 n=50 v=0\n";

constexpr float kFrame = 1.0f / 60.0f;  // the test clock's step

// The song list and keyboard of SongsScene with the chords panel of the usual shape: twelve rows
// of a major and a minor button, one marker per chord with its label, and the AI info button.
class ChordsScene {
 public:
  // Buttons are pushed major then minor, row by row, so their index is the chord index: row 7
  // major lands at 2·7 + 0 = 14, row 7 minor at 15. ChosenButtons, Click and the marker indices
  // depend on that order. The panel's references are filled in after AddComponent, and core_chord
  // reads its scene from Start, so each test ticks once before its first click.
  ChordsScene() : songs({{"two notes", kTwoNotes}}) {
    engine::SceneObject* canvas = engine::ui::MakeCanvas("chords_canvas");
    engine::SceneObject& rows = engine::ui::MakeRect("parentChords", *canvas)->sceneObject();
    const auto normal = Picture("chord_normal");
    for (int r = 0; r < core_chord::kRowCount; ++r) {
      engine::SceneObject& row =
          engine::ui::MakeRect("row_" + std::to_string(r), rows)->sceneObject();
      for (const char* name : {"major", "minor"}) {
        buttons.push_back(engine::ui::MakeImage(name, row, engine::Color::White(), normal));
      }
    }
    chords = engine::SceneObject::Create("core_chord")->AddComponent<core_chord>();
    for (int c = 0; c < core_chord::kChordCount; ++c) {
      engine::SceneObject& marker =
          engine::ui::MakeRect("chain_marker_" + std::to_string(c), *canvas)->sceneObject();
      engine::ui::MakeText("label", marker, "");
      // Markers start hidden with an empty label, so whatever Markers() returns was shown by the
      // panel.
      marker.SetActiveOwn(false);
      chords->numbersOfChords.push_back(&marker);
    }
    engine::Button* info = engine::ui::MakeButton("buttonAION", *canvas, "AI");
    info->onClick.Add([this] { ++infoClicks; });
    chords->buttonAION = info;
    chords->parentChords = &rows;
    // The order follows ButtonSprite, normal first and chosen second. ChosenButtons recognises the
    // second by its name.
    chords->spritesKey = {normal, Picture("chord_chosen")};
    chords->cAudio = songs.keys.keyboard;
    chords->coreMidi = songs.midi;
    // CoreMidi needs this way back: LoadTrainingTrack un-chooses the chord through it when a song
    // is chosen while a chord is shown.
    songs.midi->coreChord = chords;
  }

  // A click on the button of chord 2·row + minor, as a pointer gives it.
  void Click(int row, bool minor) {
    engine::SceneObject& button = buttons.at(2 * row + (minor ? 1 : 0))->sceneObject();
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, and then the
    // pointer is not released.
    ASSERT_TRUE(songs.keys.pointers().PressObject(kPointer, button));
    songs.keys.pointers().ReleasePointer(kPointer);
  }
  // The chord buttons that show the chosen picture.
  std::vector<int> ChosenButtons() const {
    std::vector<int> chosen;
    // Walking the chords in index order gives an ascending result, which lets the tests compare it
    // with ElementsAre.
    for (int c = 0; c < core_chord::kChordCount; ++c) {
      if (buttons[c]->sprite->name() == "chord_chosen") chosen.push_back(c);
    }
    return chosen;
  }
  // Chord index → label of every marker shown.
  std::map<int, std::string> Markers() const {
    std::map<int, std::string> shown;
    for (int c = 0; c < core_chord::kChordCount; ++c) {
      const engine::SceneObject& marker = *chords->numbersOfChords[c];
      if (!marker.activeOwn()) continue;
      // Child 0 is the label made in the constructor, the same child the panel writes its numbers
      // to.
      shown[c] = marker.node().GetChild(0)->sceneObject().GetComponent<engine::Text>()->text;
    }
    return shown;
  }

  // Declared first because the constructor body takes the keyboard and the song player from it; it
  // is also destroyed last of these members.
  SongsScene songs;
  core_chord* chords = nullptr;
  std::vector<engine::Image*> buttons;  // index = chord index
  int infoClicks = 0;

 private:
  // The keyboard test presses piano keys with pointer 4, so a press on a key never shares a
  // pointer with a click on a chord button.
  static constexpr int kPointer = 3;
  // One white pixel is enough, since the tests tell the pictures apart by name.
  static std::shared_ptr<engine::Sprite> Picture(const char* name) {
    return engine::Sprite::Paint(name, 1, 1, [](int, int) { return engine::Color::White(); });
  }
};

// Keys come in ascending order, and ElementsAreArray compares in order, so this matches a list of
// clickable keys only if that list ascends too.
std::vector<int> AllKeys() {
  std::vector<int> keys(CoreAudio::kKeyCount);
  for (int k = 0; k < CoreAudio::kKeyCount; ++k) keys[k] = k;
  return keys;
}

// The first click must light and restrict the keys, and the second must undo all of it: lit keys,
// clickable keys, button picture, play mode and id.
TEST(ChordTest, SecondClickOnTheChosenChordFreesEveryKey) {
  ChordsScene scene;
  scene.songs.Tick();
  scene.Click(0, false);
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(0, 4, 7));
  EXPECT_THAT(scene.songs.ClickableKeys(), ElementsAre(0, 4, 7));
  EXPECT_THAT(scene.ChosenButtons(), ElementsAre(0));
  EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kChordShown);
  EXPECT_EQ(scene.chords->currentIdChord, "0False");

  scene.songs.Tick();
  scene.Click(0, false);
  EXPECT_THAT(scene.songs.LitKeys(), IsEmpty());
  EXPECT_THAT(scene.songs.ClickableKeys(), ElementsAreArray(AllKeys()));
  EXPECT_THAT(scene.ChosenButtons(), IsEmpty());
  EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kFreePlay);
  EXPECT_EQ(scene.chords->currentIdChord, core_chord::NONE);
}

// Each chord is chosen straight after the one before it, without freeing the keys between.
TEST(ChordTest, EachChordLightsItsOwnThreeKeys) {
  struct Case {
    int row;
    bool minor;
    std::vector<int> keys;
    std::string id;
  };
  // Chords do not wrap at the octave: row 11 minor sounds 11, 11 + 3 = 14 and 11 + 7 = 18. The
  // last two cases share their row and differ only in the third, so key 14 has to go dark when 15
  // lights.
  const Case cases[] = {
      {0, false, {0, 4, 7}, "0False"},    {0, true, {0, 3, 7}, "0True"},
      {4, false, {4, 8, 11}, "4False"},   {6, true, {6, 9, 13}, "6True"},
      {11, true, {11, 14, 18}, "11True"}, {11, false, {11, 15, 18}, "11False"},
  };
  ChordsScene scene;
  scene.songs.Tick();
  for (const Case& chord : cases) {
    SCOPED_TRACE(chord.id);
    scene.Click(chord.row, chord.minor);
    scene.songs.Tick();
    EXPECT_THAT(scene.songs.LitKeys(), ElementsAreArray(chord.keys));
    EXPECT_THAT(scene.songs.ClickableKeys(), ElementsAreArray(chord.keys));
    EXPECT_THAT(scene.ChosenButtons(), ElementsAre(2 * chord.row + (chord.minor ? 1 : 0)));
    EXPECT_EQ(scene.chords->currentIdChord, chord.id);
  }
}

// A lit chord key shows a pressed picture while held and must come back lit. That differs from a
// training song, where a lit key that has been pressed no longer counts as lit.
TEST(ChordTest, ReleasedChordKeysGoBackToLit) {
  ChordsScene scene;
  scene.songs.Tick();
  scene.Click(1, false);  // C#: keys 1 (black), 5 and 8
  // Key 5 comes twice, so a key that was already played once is shown to work again.
  for (int key : {1, 5, 8, 5}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(scene.songs.keys.pointers().PressObject(4, scene.songs.keys.Key(key)));
    EXPECT_THAT(scene.songs.keys.Picture(key), HasSubstr("_pressed"));
    scene.songs.keys.pointers().ReleasePointer(4);
    EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(1, 5, 8));
  }
}

// Training songs and chords take turns on the keyboard.
class ChordDuringSongTest : public ::testing::Test {
 protected:
  // The song lights key 12 for its first note and then waits for that key. No test here presses
  // it, so the song stays on that note until a chord ends it.
  void SetUp() override {
    scene.songs.Tick();
    scene.songs.StartSong(0);
    ASSERT_THAT(scene.songs.LitKeys(), ElementsAre(12));
    ASSERT_TRUE(scene.songs.Row(0).IsPlaying());
  }
  // Ticks until `done`, giving the game time it took.
  template <typename Condition>
  float SecondsUntil(Condition done) {
    // The limit is 120 frames, two seconds at 60 frames a second. EXPECT_NE is used because ASSERT
    // macros cannot stand in a function that returns a value.
    const float from = engine::Time::time();
    EXPECT_NE(scene.songs.TickUntil(done, 120), -1);
    return engine::Time::time() - from;
  }

  ChordsScene scene;
};

TEST_F(ChordDuringSongTest, WaitsStopsTheSongWaitsAndShowsTheChord) {
  scene.Click(0, false);
  EXPECT_TRUE(scene.songs.Row(0).IsPlaying()) << "the song stops only after the first wait";
  // A wait can end only on a frame, so the measured time may miss 0.1 s by one frame; the extra
  // 1e-4 absorbs float rounding.
  EXPECT_NEAR(SecondsUntil([&] { return !scene.songs.Row(0).IsPlaying(); }), 0.1f, kFrame + 1e-4f);
  EXPECT_FALSE(scene.songs.midi->isPlay);
  // Between the two waits the keyboard is already in the state Reset leaves: nothing lit and every
  // key clickable.
  EXPECT_THAT(scene.songs.LitKeys(), IsEmpty());
  EXPECT_THAT(scene.songs.ClickableKeys(), ElementsAreArray(AllKeys()));

  EXPECT_NEAR(SecondsUntil([&] { return !scene.songs.LitKeys().empty(); }), 0.1f, kFrame + 1e-4f);
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(0, 4, 7));
  EXPECT_THAT(scene.songs.ClickableKeys(), ElementsAre(0, 4, 7));
  EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kChordShown);
  scene.songs.Ticks(120);
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(0, 4, 7)) << "the song never comes back";
}

TEST_F(ChordDuringSongTest, TheLastOfTwoQuickClicksIsTheChordShown) {
  scene.Click(0, false);
  // Three frames are 0.05 s, so the second click falls inside the first 0.1 s wait, while the song
  // still runs.
  scene.songs.Ticks(3);
  scene.Click(2, true);
  // Thirty frames are 0.5 s, more than both waits together even when they start over. Checking on
  // each frame catches a first chord that shows only briefly, which a check at the end would miss.
  for (int frame = 0; frame < 30; ++frame) {
    scene.songs.Tick();
    ASSERT_THAT(scene.songs.LitKeys(), ::testing::Not(ElementsAre(0, 4, 7)))
        << "the first chord showed on frame " << frame;
  }
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(2, 5, 9));
  // Row 2 minor is chord 2·2 + 1 = 5.
  EXPECT_THAT(scene.ChosenButtons(), ElementsAre(5));
  EXPECT_EQ(scene.chords->currentIdChord, "2True");
  EXPECT_FALSE(scene.songs.midi->isPlay);
  EXPECT_FALSE(scene.songs.Row(0).IsPlaying());
}

TEST_F(ChordDuringSongTest, ASongChosenOverAChordLeavesTheChordToChooseAgain) {
  scene.Click(0, false);
  scene.songs.Ticks(30);
  // The chord ended the song through Reset, which set currentId to -1. Otherwise choosing row 0
  // again would count as a second click on the running song and only stop it.
  scene.songs.StartSong(0);
  EXPECT_THAT(scene.ChosenButtons(), IsEmpty());
  EXPECT_EQ(scene.chords->currentIdChord, core_chord::NONE);
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(12));

  // If the panel still held "0False", this click would un-choose the chord and leave its keys
  // dark.
  scene.Click(0, false);
  scene.songs.Ticks(30);
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(0, 4, 7)) << "chosen again, not un-chosen";
}

TEST(ChordTest, AChordEndsASongStillLoadingBeforeItPlays) {
  ChordsScene scene;
  scene.songs.Tick();
  ASSERT_TRUE(scene.songs.ClickRow(0));
  // Song rows ignore clicks while isLoading is set, but a chord click has to get through and cut
  // the load short.
  ASSERT_TRUE(scene.songs.midi->isLoading);
  scene.Click(4, false);
  scene.songs.Ticks(180);  // longer than the load and its pause before the first note
  EXPECT_FALSE(scene.songs.midi->isLoading);
  EXPECT_FALSE(scene.songs.midi->isPlay);
  EXPECT_FALSE(scene.songs.Row(0).IsPlaying());
  // The load is cut off before it clears its own label, so StopPlaying has to clear it.
  EXPECT_EQ(scene.songs.LoadingLabel(0), "");
  EXPECT_THAT(scene.songs.LitKeys(), ElementsAre(4, 8, 11));
  EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kChordShown);
}

// The chains of chord 14 (G major), as markers 2, 3, ...
const std::vector<std::vector<int>> kChainsOf14 = {{0, 18, 5}, {0, 19, 9}, {0, 19, 22, 9},
                                                   {0, 4},     {4, 19},    {4, 9}};

// Gives the markers a chain should show. For chord 14 and chain {0, 18, 5} that is 14 → "1", 0 →
// "2", 18 → "3" and 5 → "4". Assigning through the index means a chord named twice keeps its later
// number.
std::map<int, std::string> MarkersOf(int chord, const std::vector<int>& chain) {
  std::map<int, std::string> markers{{chord, "1"}};
  for (std::size_t j = 0; j < chain.size(); ++j) markers[chain[j]] = std::to_string(j + 2);
  return markers;
}

class ChordChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.songs.Tick();
    scene.chords->SetIsAI(true);
  }
  ChordsScene scene;
};

TEST_F(ChordChainTest, ChordFourteenShowsOneOfItsChainsCountsItAndLogsTheCount) {
  // Starting from 5 shows that the click adds to the stored count instead of setting it to 1.
  engine::SettingsStore::SetInt(std::string(core_chord::globalUserClickAI), 5);
  AnalyticsManager::testing::RecordedAnalytics analytics;
  scene.Click(7, false);

  const std::map<int, std::string> shown = scene.Markers();
  std::vector<std::map<int, std::string>> expected;
  for (const auto& chain : kChainsOf14) expected.push_back(MarkersOf(14, chain));
  // The chain is drawn at random, so the markers have to equal one of the six possible sets as a
  // whole.
  EXPECT_THAT(expected, ::testing::Contains(shown));
  EXPECT_EQ(engine::SettingsStore::GetInt(std::string(core_chord::globalUserClickAI)), 6);
  EXPECT_EQ(scene.infoClicks, 1);
  EXPECT_THAT(analytics.Events(), ElementsAre("ai.chords.chain {count=6}"));
}

// Every chain of a chord gets its turn, the last one too.
TEST_F(ChordChainTest, EveryChainOfChordFourteenComesUp) {
  std::set<std::map<int, std::string>> seen;
  // With even draws, the chance that 200 choices miss a given one of six chains is (5/6)^200,
  // practically zero. The loop stops early once six different sets were seen.
  for (int choice = 0; choice < 200 && seen.size() < kChainsOf14.size(); ++choice) {
    // Markers outlive the chord, so without this reset the markers of one chain would mix with
    // those of the one before.
    scene.chords->ResetNumbersChords();
    scene.Click(7, false);
    seen.insert(scene.Markers());
    scene.songs.Tick();
    scene.Click(7, false);  // free play again, so the next click chooses
    scene.songs.Tick();
  }
  std::set<std::map<int, std::string>> all;
  for (const auto& chain : kChainsOf14) all.insert(MarkersOf(14, chain));
  // Comparing whole sets fails on a chain that never came up as well as on markers that belong to
  // no chain.
  EXPECT_EQ(seen, all);
}

TEST_F(ChordChainTest, AChordNamedTwiceInAChainShowsItsLaterNumber) {
  // A seed whose first draw among four chains is the last one.
  std::uint32_t seed = 0;
  do {
    engine::Random::Seed(++seed);
  } while (engine::Random::Between(0, 4) != 3);
  // The search used up the draw it was looking for, so the generator is seeded again to make the
  // panel's choice the first draw.
  engine::Random::Seed(seed);
  scene.Click(11, true);
  // Chord 23 is row 11 minor. No marker reads "3", because the chord in that place comes again
  // later in the chain and shows its later number.
  EXPECT_EQ(scene.Markers(),
            (std::map<int, std::string>{{23, "1"}, {14, "2"}, {8, "5"}, {19, "4"}}));
}

TEST_F(ChordChainTest, MarkersStayUntilResetAndTheSwitchOffShowsNoMore) {
  scene.Click(7, false);
  const std::map<int, std::string> first = scene.Markers();
  scene.songs.Tick();
  scene.Click(7, false);
  scene.songs.Tick();
  EXPECT_EQ(scene.Markers(), first) << "un-choosing the chord keeps its chain";

  scene.chords->SetIsAI(false);
  scene.Click(0, true);
  EXPECT_EQ(scene.Markers(), first);
  // Of the three clicks only the first counts: the second un-chose the chord and the third came
  // with the switch off.
  EXPECT_EQ(engine::SettingsStore::GetInt(std::string(core_chord::globalUserClickAI)), 1);
  EXPECT_EQ(scene.infoClicks, 1);

  scene.chords->ResetNumbersChords();
  EXPECT_THAT(scene.Markers(), IsEmpty());
}

}  // namespace
}  // namespace pianino
