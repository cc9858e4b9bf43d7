// The list: numbering across runs, newest first, the rows it must leave out, the length texts,
// and the rows the WAV writer adds during a run.
#include "recording/core_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/testing/audio_fixtures.h"
#include "engine/core/engine.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"
#include "recording/record_state.h"
#include "recording/testing/recorder_scene.h"
#include "recording/testing/records_panel.h"

namespace pianino {
namespace {

using engine::LogType;
using engine::SettingsStore;
using engine::testing::LogCapture;
using engine::testing::TempFolder;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::RecordsPanel;

class CoreRecordTest : public ::testing::Test {
 protected:
  CoreRecordTest() {
    engine::DataFolders::SetPrivateData(folder.path());
    SettingsStore::DeleteAll();
    RecordingsList::numNewRec = 1;
  }

  // A short recording `name`.wav in the private data folder.
  std::filesystem::path Recording(const std::string& name) {
    const std::filesystem::path path = folder / (name + ".wav");
    RecordsPanel::WriteWav(path, 4800, 0.25f);
    return path;
  }

  LogCapture log;
  engine::Engine engine;
  TempFolder folder;
  RecordsPanel panel;  // starts with the first frame, after the test has stored its entries
};

TEST_F(CoreRecordTest, ListsTheStoredRecordingsNewestFirstAndNumbersOn) {
  RecordsPanel::Store(2, "Record_A", Recording("Record_A"), 125.2f);
  RecordsPanel::Store(3, "Record_B", Recording("Record_B"), 59.7f);
  ASSERT_EQ(SettingsStore::GetInt(RecordingsList::LOST_REC_KEY), 3);
  engine.Tick();

  EXPECT_THAT(panel.RowNames(), ElementsAre("record_3", "record_2"));
  EXPECT_EQ(RecordingsList::numNewRec, 4);
  EXPECT_EQ(panel.Label(3, 0), "Record_B");
  EXPECT_EQ(panel.Label(3, 1), "01:00");
  EXPECT_EQ(panel.Label(2, 0), "Record_A");
  EXPECT_EQ(panel.Label(2, 1), "02:05");
  EXPECT_EQ(panel.Row(2)->path, (folder / "Record_A.wav").string());
  EXPECT_TRUE(panel.Row(3)->sceneObject().activeInTree());
  EXPECT_FALSE(panel.notice->activeOwn());
}

TEST_F(CoreRecordTest, AHigherNumberThisRunIsStoredAsTheLastHandedOut) {
  RecordingsList::numNewRec = 5;  // an earlier start of the scene in this process
  SettingsStore::SetInt(RecordingsList::LOST_REC_KEY, 3);
  engine.Tick();
  EXPECT_EQ(SettingsStore::GetInt(RecordingsList::LOST_REC_KEY), 5);
  EXPECT_EQ(RecordingsList::numNewRec, 6);
}

TEST_F(CoreRecordTest, LeavesOutTheRowsItMustNotReadAndKeepsTheirEntries) {
  TempFolder elsewhere;
  const std::filesystem::path outside = elsewhere.Write("Record_X.wav", "RIFF");
  struct Case {
    int number;
    std::filesystem::path path;
    LogType type;
    const char* reason;
  };
  const Case cases[] = {
      {1, folder / "gone.wav", LogType::Info, "is gone"},
      {2, outside, LogType::Warning, "outside the private data folder"},
      {3, folder / ".." / elsewhere.path().filename() / "Record_X.wav", LogType::Warning,
       "outside the private data folder"},
      {4, "", LogType::Warning, "outside the private data folder"},
  };
  for (const Case& c : cases) RecordsPanel::Store(c.number, "lost", c.path, 1.0f);
  RecordsPanel::Store(5, "kept", Recording("kept"), 1.0f);
  engine.Tick();

  EXPECT_THAT(panel.RowNames(), ElementsAre("record_5"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const std::string number = std::to_string(c.number);
    EXPECT_THAT(
        log.Messages(c.type),
        Contains(AllOf(HasSubstr("Recording " + number + " is not listed"), HasSubstr(c.reason))));
    EXPECT_EQ(SettingsStore::GetInt(RecordingsList::STATE_RECORD_KEY + number), 1);
    EXPECT_EQ(SettingsStore::GetString(RecordingsList::PATH_REC_KEY + number), c.path.string());
  }
}

TEST_F(CoreRecordTest, OnlyRecordingsMarkedAsExistingAreListed) {
  RecordsPanel::Store(1, "dropped", Recording("dropped"), 1.0f);
  SettingsStore::SetInt(RecordingsList::STATE_RECORD_KEY + std::string("1"), 0);
  engine.Tick();
  EXPECT_TRUE(panel.RowNames().empty());
  EXPECT_TRUE(panel.notice->activeOwn());
}

TEST(LengthTextTest, RoundsTheWholeSecondsBeforeSplittingOffTheMinutes) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "00:00"},    {0.5f, "00:00"},     {1.5f, "00:02"},   {9.4f, "00:09"},
      {59.7f, "01:00"},   {65.4f, "01:05"},    {125.2f, "02:05"}, {599.5f, "10:00"},
      {3599.6f, "60:00"}, {6000.0f, "100:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(core_record::_lenghtTrack(c.seconds), c.text);
    EXPECT_EQ(record_state::_fixTime(c.seconds), c.text);
  }
}

// With the recorder's writer in the same scene, as in the app.
TEST(CoreRecordSaveTest, AFreshInstallListsNothingAndTheFirstRecordingGetsTwo) {
  LogCapture log;
  testing::RecorderScene scene;
  RecordsPanel panel;
  scene.Frame();
  EXPECT_TRUE(panel.RowNames().empty());
  EXPECT_TRUE(panel.notice->activeOwn());
  EXPECT_EQ(SettingsStore::GetInt(RecordingsList::LOST_REC_KEY), 1);
  EXPECT_EQ(RecordingsList::numNewRec, 2);

  for (const char* take : {"first", "second"}) {
    scene.writer->Save(engine::testing::MakeSine(4800, 2, 48000, 440.0, 0.5f), take);
    ASSERT_TRUE(scene.FinishSave()) << take;
  }
  EXPECT_THAT(panel.RowNames(), ElementsAre("record_3", "record_2"));
  EXPECT_EQ(panel.Label(2, 0), "first");
  EXPECT_EQ(panel.Label(3, 0), "second");
  EXPECT_EQ(panel.Label(3, 1), "00:00");
  EXPECT_EQ(SettingsStore::GetInt(RecordingsList::LOST_REC_KEY), 3);
  EXPECT_EQ(RecordingsList::numNewRec, 4);
  EXPECT_FALSE(panel.notice->activeOwn());
}

}  // namespace
}  // namespace pianino
