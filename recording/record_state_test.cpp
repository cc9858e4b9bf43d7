// Playback from the list: loading through a local-file request, the shared player, what a row
// shows at each fixed step, and the files that take a row off the list.
#include "recording/record_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_loading.h"
#include "engine/audio/testing/audio_fixtures.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"
#include "recording/core_record.h"
#include "recording/record_actions.h"
#include "recording/testing/records_panel.h"

namespace pianino {
namespace {

using engine::Color;
using engine::LogType;
using engine::SettingsStore;
using engine::testing::CountLogged;
using engine::testing::LogCapture;
using engine::testing::TempFolder;
using ::testing::ElementsAre;
using testing::RecordsPanel;

constexpr Color kHighlighted = Color::Rgb(255, 255, 255, 255);
constexpr Color kPlain = Color::Rgb(255, 255, 255, 0);
constexpr int kFramesPerSecond = 48000;

// Counts the fixed steps run, for waiting on the next one: whether a given frame holds one
// depends on where the clock stands when a file read finishes, in real time.
class FixedSteps : public engine::Component {
 public:
  int count = 0;
  void FixedStep() override { ++count; }
};

class RecordStateTest : public ::testing::Test {
 protected:
  RecordStateTest() : audio(engine::AudioSystem::StartOffline()) {
    UsePrivateData(folder.path());
    SettingsStore::DeleteAll();
    RecordingsList::numNewRec = 1;
  }
  ~RecordStateTest() override { engine::AudioSystem::Shutdown(); }

  void UsePrivateData(const std::filesystem::path& data) {
    privateData = data;
    engine::DataFolders::SetPrivateData(data);
  }
  // Stores recording n, `file` in the private data folder, of `seconds` with every sample
  // `value`.
  std::filesystem::path Keep(int n, const std::string& file, float seconds, float value) {
    const std::filesystem::path path = privateData / file;
    RecordsPanel::WriteWav(path, static_cast<int>(seconds * kFramesPerSecond), value);
    RecordsPanel::Store(n, file, path, seconds);
    return path;
  }

  void Frame() {
    engine.Tick();
    const auto block = audio.RenderFrame();
    lastSample = block.back();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until `done`, giving the file reads real time to finish; whether it came to hold.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Frames until the next fixed step has run, where the rows show their state; a second at
  // most, so that a step that never comes fails the checks after it instead of hanging.
  void NextFixedStep() {
    const int before = steps->count;
    for (int i = 0; i < 60 && steps->count == before; ++i) Frame();
  }
  bool Loaded(int n) { return panel.Row(n) != nullptr && panel.Row(n)->clip != nullptr; }
  bool PlaysRow(int n) {
    return Loaded(n) && player().clip == panel.Row(n)->clip && player().isPlaying();
  }
  engine::AudioSource& player() { return *panel.list->player(); }

  LogCapture log;
  engine::Engine engine;
  engine::OfflineAudioDevice& audio;
  TempFolder folder;
  std::filesystem::path privateData;
  RecordsPanel panel;
  FixedSteps* steps = engine::SceneObject::Create("fixed_steps")->AddComponent<FixedSteps>();
  float lastSample = 0.0f;  // of the last frame rendered
};

TEST_F(RecordStateTest, PlayingTwicePlaysThenStopsKeepingTheHighlightAndTheLength) {
  Keep(2, "Record_A.wav", 3.0f, 0.25f);
  Frame();
  ASSERT_NE(panel.Row(2), nullptr);
  record_state& row = *panel.Row(2);

  panel.Click(2);
  ASSERT_TRUE(FramesUntil([&] { return PlaysRow(2); }));
  EXPECT_EQ(CountLogged(log, LogType::Info, "Audio file yes"), 1);
  Frames(70);  // a little over a second
  EXPECT_NEAR(lastSample, 0.25f, 0.001f) << "the recording reaches the output";
  EXPECT_EQ(row._timeText->text, "00:01");
  EXPECT_EQ(row._btnPlay->sprite, panel.pictures[1]);
  EXPECT_EQ(row._selected->color, kHighlighted);

  panel.Click(2);
  EXPECT_FALSE(player().isPlaying());
  Frames(3);
  EXPECT_FALSE(player().isPlaying()) << "the second click stops and does not start again";
  EXPECT_EQ(lastSample, 0.0f);
  EXPECT_EQ(row._timeText->text, "00:03");
  EXPECT_EQ(row._btnPlay->sprite, panel.pictures[0]);
  EXPECT_EQ(row._selected->color, kHighlighted);
}

TEST_F(RecordStateTest, AnotherRowTakesThePlayerAndTheFirstLosesItsHighlightAtTheNextStep) {
  Keep(2, "Record_A.wav", 3.0f, 0.25f);
  Keep(3, "Record_B.wav", 3.0f, -0.5f);
  Frame();
  panel.Click(2);
  ASSERT_TRUE(FramesUntil([&] { return PlaysRow(2); }));
  NextFixedStep();
  record_state& first = *panel.Row(2);
  ASSERT_EQ(first._selected->color, kHighlighted);

  panel.Click(3);
  ASSERT_TRUE(FramesUntil([&] { return PlaysRow(3); }));
  EXPECT_EQ(first._selected->color, kHighlighted) << "until the next fixed step";
  NextFixedStep();
  EXPECT_EQ(first._selected->color, kPlain);
  EXPECT_EQ(first._btnPlay->sprite, panel.pictures[0]);
  EXPECT_EQ(first._timeText->text, "00:03");
  record_state& second = *panel.Row(3);
  EXPECT_EQ(second._selected->color, kHighlighted);
  EXPECT_EQ(second._btnPlay->sprite, panel.pictures[1]);
  EXPECT_NEAR(lastSample, -0.5f, 0.001f) << "only the second recording sounds";

  panel.Click(2);  // already loaded: back at once
  EXPECT_EQ(player().clip, first.clip);
  EXPECT_TRUE(player().isPlaying());
}

TEST_F(RecordStateTest, FilesThatCannotBePlayedTakeTheirRowOffAndKeepTheirEntries) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
    LogType type;
    const char* logged;
    int failedReads;
    bool refusedUnread = false;  // from the header, before the file is read at all
  };
  const Case cases[] = {
      {"not audio", [](const auto& path) { std::ofstream(path) << "not a recording"; },
       LogType::Info, "Audio not file", 0},
      {"gone after listing", [](const auto& path) { std::filesystem::remove(path); },
       LogType::Error, "could not be read", 3},
      // 8-bit mono, one sample a byte; sparse, so the disk holds almost nothing of it.
      {"too large for a clip",
       [](const auto& path) {
         const auto dataBytes = static_cast<std::uint32_t>(engine::kMaxClipSamples) + 2;
         constexpr char kHeader[] =
             "RIFF....WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0"
             "\x01\0\x08\0data....";
         std::string header(kHeader, sizeof kHeader - 1);
         for (int i = 0; i < 4; ++i) {
           header[4 + i] = static_cast<char>((dataBytes + 36) >> (8 * i));
           header[40 + i] = static_cast<char>(dataBytes >> (8 * i));
         }
         std::ofstream(path, std::ios::binary | std::ios::trunc) << header;
         std::filesystem::resize_file(path, header.size() + std::uintmax_t(dataBytes));
       },
       LogType::Error, "a clip may hold", 0, true},
  };
  int n = 1;
  int failedReads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = Keep(n, "take_" + std::to_string(n) + ".wav", 1.0f, 0.25f);
    if (n == 1) {
      Frame();  // the list starts
    } else {
      panel.list->StartRoutine(panel.list->generateCloneRecord(n));  // as the writer adds one
    }
    ASSERT_THAT(panel.RowNames(), ElementsAre("record_" + std::to_string(n)));
    ASSERT_FALSE(panel.notice->activeOwn());
    c.spoil(path);

    panel.Click(n);
    // A read takes at least a frame to come back.
    EXPECT_EQ(CountLogged(log, c.type, c.logged), c.refusedUnread ? 1 : 0);
    ASSERT_TRUE(FramesUntil([&] { return panel.Row(n) == nullptr; }));
    failedReads += c.failedReads;
    EXPECT_EQ(CountLogged(log, LogType::Warning, "(attempt "), failedReads);
    EXPECT_EQ(CountLogged(log, c.type, c.logged), 1);
    EXPECT_EQ(CountLogged(log, LogType::Info, "Audio file yes"), 0);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_TRUE(panel.notice->activeOwn()) << "no recording is listed any more";
    EXPECT_EQ(SettingsStore::GetInt(RecordingsList::STATE_RECORD_KEY + std::to_string(n)), 1);
    EXPECT_EQ(SettingsStore::GetString(RecordingsList::PATH_REC_KEY + std::to_string(n)),
              path.string());
    ++n;
  }
}

TEST_F(RecordStateTest, APathThatIsNotWavLogsNeewavAndPlaysNothing) {
  Keep(2, "Record_A.ogg", 1.0f, 0.25f);  // WAV bytes under another extension
  Frame();
  panel.Click(2);
  ASSERT_TRUE(FramesUntil([&] { return CountLogged(log, LogType::Info, "neewav") == 1; }));
  Frames(3);
  EXPECT_FALSE(player().isPlaying());
  EXPECT_EQ(panel.Row(2)->clip, nullptr);
  EXPECT_THAT(panel.RowNames(), ElementsAre("record_2")) << "the row stays";
  EXPECT_EQ(lastSample, 0.0f);
}

TEST_F(RecordStateTest, ReadsFromAFolderWhoseNameNeedsEscaping) {
  UsePrivateData(folder / "my takes #1 100%");
  Keep(2, "Record_A.wav", 1.0f, 0.25f);
  Frame();
  panel.Click(2);
  EXPECT_TRUE(FramesUntil([&] { return PlaysRow(2); }));
  EXPECT_EQ(CountLogged(log, LogType::Warning, "(attempt "), 0);
}

TEST_F(RecordStateTest, DeletingTheRecordingThatPlaysSilencesItAndLeavesAnotherPlaying) {
  Keep(2, "Record_A.wav", 3.0f, 0.25f);
  Keep(3, "Record_B.wav", 3.0f, 0.5f);
  Frames(2);
  panel.Click(2);
  ASSERT_TRUE(FramesUntil([&] { return PlaysRow(2); }));
  panel.Click(3, record_actions::DELETE_BUTTON);
  EXPECT_TRUE(PlaysRow(2)) << "another row's delete leaves it playing";
  panel.Click(2, record_actions::DELETE_BUTTON);
  EXPECT_FALSE(player().isPlaying());
  Frames(3);
  EXPECT_EQ(lastSample, 0.0f) << "the deleted recording is heard no more";
}

}  // namespace
}  // namespace pianino
