// CoreMidi's song list and its paced parse: the rows, what a parse leaves in Exg, the loading
// label frame by frame, and the songs that cannot be trained.
#include "instrument/core_midi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/testing/log_capture.h"
#include "instrument/exg.h"
#include "instrument/testing/songs_scene.h"

namespace pianino {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::SongsScene;

// Two notes of 480 ticks each. The second is ended by an On with velocity 0, which in MIDI means
// the same as an Off.
constexpr const char* kExample =
    "480 0 120 4\n"
    "0 On ch=1 n=60 v=90\n"
    "480 Off ch=1 n=60 v=0\n"
    "480 On ch=1 n=64 v=90\n"
    "960 On ch=1 n=64 v=0\n";

// A file of exactly `lines` lines (a trailing LF makes the last one empty): the header, one
// note, then lines that are no events.
std::string FileOfLines(int lines) {
  // Three lines here, lines - 4 in the loop and the empty last one add up: 3 + 60 + 1 for 64.
  // Below 4 the result would still have 4 lines.
  std::string text = "480 0 120 4\n0 On ch=1 n=48 v=90\n10 Off ch=1 n=48 v=0\n";
  for (int i = 3; i < lines - 1; ++i) text += "meta\n";
  return text;
}

std::string WithCrLf(std::string_view text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

TEST(CoreMidiListTest, OneRowPerTitleNamedAndNumberedInOrder) {
  // The third song is given no text: rows come from the titles alone, and a song's file is opened
  // when it is chosen.
  SongsScene scene(
      {{"Ode to Joy", kExample}, {"Für Elise", kExample}, {"Can-Can (Offenbach)", {}}});
  scene.Tick();
  EXPECT_THAT(Exg::ListOfMidiFile, ElementsAre("Ode to Joy", "Für Elise", "Can-Can (Offenbach)"));
  ASSERT_EQ(scene.midi->clonedTrackPanels.size(), 3u);
  const char* labels[] = {"1. Ode to Joy", "2. Für Elise", "3. Can-Can (Offenbach)"};
  engine::SceneObject* list = scene.midi->parentMidiFiles.get();
  ASSERT_EQ(list->childCount(), 3);
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(labels[id]);
    TrainingTrackPanel& row = scene.Row(id);
    EXPECT_EQ(list->childObject(id), &row.sceneObject());
    EXPECT_EQ(row.sceneObject().name(), Exg::ListOfMidiFile[id]);
    EXPECT_TRUE(row.sceneObject().activeInTree());
    EXPECT_EQ(row.TrackNameText()->text, labels[id]);
    EXPECT_EQ(row.TrackNameText()->sceneObject().parentObject(), &row.sceneObject())
        << "each row drives its own labels, not the template's";
    EXPECT_FALSE(row.IsPlaying());
    EXPECT_EQ(row.PlayButtonImage()->sprite, row.normalImage);
    EXPECT_EQ(scene.LoadingLabel(id), "");
  }
  EXPECT_EQ(scene.midi->currentId, -1);
}

TEST(CoreMidiListTest, MissingSongListIsReportedAndLeavesNoRows) {
  SongsScene scene({});
  // Removed before the first Tick, since that is when Init reads the list.
  std::filesystem::remove(scene.keys.bankFolder() / "SongTitles.txt");
  engine::testing::LogCapture log;
  scene.Tick();
  EXPECT_TRUE(scene.midi->clonedTrackPanels.empty());
  EXPECT_THAT(log.Messages(engine::LogType::Error), Contains(HasSubstr("SongTitles")));
}

TEST(CoreMidiParseTest, ExampleFileFillsExgWithLfOrCrLf) {
  for (const std::string& text : {std::string(kExample), WithCrLf(kExample)}) {
    SCOPED_TRACE(text.find('\r') == std::string::npos ? "LF" : "CR LF");
    SongsScene scene({{"example", text}});
    scene.Tick();
    scene.StartSong(0);
    EXPECT_EQ(Exg::cif, 480);
    EXPECT_EQ(Exg::delta, 0);
    EXPECT_EQ(Exg::bpm, 120);
    EXPECT_EQ(Exg::acc, 4);
    EXPECT_EQ(scene.midi->clockInFrame, 480);
    // 60 / (480 * 120) is about 0.00104 seconds a tick, so the second note, at tick 480, starts at
    // 0.5 seconds.
    const float ratio = scene.midi->ratio;
    EXPECT_FLOAT_EQ(ratio, 60.0f / (480 * 120));
    ASSERT_EQ(Exg::midi_list.size(), 2u);
    EXPECT_EQ(Exg::midi_list[0], (Staff{0.0f, 24, ratio * 480, 90, 1}));
    EXPECT_EQ(Exg::midi_list[1], (Staff{ratio * 480, 28, ratio * 480, 90, 1}));
    EXPECT_NEAR(Exg::midi_list[1].start_time, 0.5f, 1e-6);
  }
}

TEST(CoreMidiParseTest, LegitKeepsFileOrderWithinEqualStartTimes) {
  // Many equal keys among enough notes that an unstable sort would reorder them.
  Exg::midi_list.clear();
  // Start times run 0.75, 0.5, 0.25, 0 and over again, 15 notes for each. `note` counts up in file
  // order, so within one start time it must still rise after the sort.
  for (int i = 0; i < 60; ++i) {
    Exg::midi_list.push_back({static_cast<float>((59 - i) % 4) * 0.25f, i, 0.1f, 90, 1});
  }
  CoreMidi::Legit();
  for (std::size_t i = 1; i < Exg::midi_list.size(); ++i) {
    SCOPED_TRACE(i);
    const Staff& before = Exg::midi_list[i - 1];
    const Staff& after = Exg::midi_list[i];
    ASSERT_LE(before.start_time, after.start_time);
    if (before.start_time == after.start_time) {
      EXPECT_LT(before.note, after.note);
    }
  }
}

// The label of row 0 after the click and after each frame, until it turns empty.
std::vector<std::string> LoadingLabels(SongsScene& scene) {
  std::vector<std::string> labels;
  scene.ClickRow(0);
  // The first label is read before any Tick, as the click itself already shows one. The limit of
  // 100 ends the loop if the label never empties.
  for (labels.push_back(scene.LoadingLabel(0)); !labels.back().empty() && labels.size() < 100;
       labels.push_back(scene.LoadingLabel(0))) {
    scene.Tick();
  }
  return labels;
}

TEST(CoreMidiParseTest, LabelShowsProgressEveryThirtyTwoLinesThenPausesOneSecond) {
  {
    SongsScene scene({{"sixty-four", FileOfLines(64)}});
    scene.Tick();
    EXPECT_THAT(LoadingLabels(scene), ElementsAre("Loading 0%", "Loading 50%", ""));
  }
  SongsScene scene({{"thousand", FileOfLines(1000)}});
  scene.Tick();
  const std::vector<std::string> labels = LoadingLabels(scene);
  ASSERT_EQ(labels.size(), 33u) << "32 percentages, one a frame, then the empty label";
  EXPECT_THAT(std::vector(labels.begin(), labels.begin() + 4),
              ElementsAre("Loading 0%", "Loading 3%", "Loading 6%", "Loading 10%"));
  EXPECT_EQ(labels[31], "Loading 99%");
  // The label is already empty here, but the pause still counts as loading, so rows keep ignoring
  // clicks until the keys light.
  EXPECT_TRUE(scene.midi->isLoading);
  const float paused = engine::Time::time();
  const int frames = scene.TickUntil([&] { return !scene.LitKeys().empty(); });
  EXPECT_EQ(frames, 60) << "one second at 60 frames a second";
  EXPECT_NEAR(engine::Time::time() - paused, 1.0f, 1e-4);
  EXPECT_EQ(scene.LoadingLabel(0), "");
  EXPECT_FALSE(scene.midi->isLoading);
  EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kTrainingRuns);
}

TEST(CoreMidiParseTest, SongThatCannotBeTrainedLeavesTheKeyboardInFreePlay) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    const char* rowText;
    const char* logged;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "File missing", "midi/missing"},
      {"short header", "480 0 120\n0 On ch=1 n=60 v=90\n", "File broken",
       "midi/short header: line 1: the header"},
      {"zero tempo", "480 0 0 4\n", "File broken", "midi/zero tempo: line 1"},
      {"event without time", "480 0 120 4\n0 On ch=1 n=60 v=90\nOff ch=1 n=60 v=0\n", "File broken",
       "midi/event without time: line 3"},
      {"event without velocity", "480 0 120 4\n\n\n0 On ch=1 n=60\n", "File broken",
       "midi/event without velocity: line 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SongsScene scene({{"good", kExample}, {c.name, c.text}});
    scene.Tick();
    // A good song runs first, so the failing click has to take a live exercise down: mode, row
    // look and lit keys must all come back.
    scene.StartSong(0);
    ASSERT_EQ(CoreAudio::typePlaying, CoreAudio::kTrainingRuns);
    engine::testing::LogCapture log;
    ASSERT_TRUE(scene.ClickRow(1));
    // Checked before any Tick: the file is read and refused in the click itself.
    EXPECT_THAT(log.Messages(engine::LogType::Error), Contains(HasSubstr(c.logged)));
    // The text must outlast a few frames; the next Reset takes it away.
    scene.Ticks(3);
    EXPECT_EQ(scene.LoadingLabel(1), c.rowText);
    EXPECT_FALSE(scene.Row(1).IsPlaying());
    EXPECT_FALSE(scene.Row(0).IsPlaying());
    EXPECT_FALSE(scene.midi->isLoading);
    EXPECT_EQ(scene.midi->currentId, -1);
    EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kFreePlay);
    EXPECT_EQ(scene.ClickableKeys().size(), 24u);
    EXPECT_TRUE(scene.LitKeys().empty());
    // The app goes on: the good song loads again, and the broken one's text makes way.
    ASSERT_TRUE(scene.ClickRow(0));
    EXPECT_EQ(scene.LoadingLabel(0), "Loading 0%");
    EXPECT_EQ(scene.LoadingLabel(1), "");
    EXPECT_TRUE(scene.midi->isLoading);
  }
}

}  // namespace
}  // namespace pianino
