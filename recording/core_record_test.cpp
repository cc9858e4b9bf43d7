// The list: numbering across runs, newest first, the rows it must leave out, the length texts,
// and the rows the WAV writer adds during a run.
#include "recording/core_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/testing/audio_fixtures.h"
#include "engine/core/engine.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"
#include "recording/record_state.h"
#include "recording/recordings_index.h"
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

// Gives each test an empty store and its own data folder. Tests store their entries first and then
// call Tick, which starts the panel; anything stored later would miss the listing.
class CoreRecordTest : public ::testing::Test {
 protected:
  CoreRecordTest() {
    engine::DataFolders::SetPrivateData(folder.path());
    SettingsStore::DeleteAll();
    // This counter is static and outlives a test, so without the reset the numbers of one test
    // would carry over into the next.
    RecordingsList::numNewRec = 1;
  }

  // A short recording `name`.wav in the private data folder.
  std::filesystem::path Recording(const std::string& name) {
    const std::filesystem::path path = folder / (name + ".wav");
    // 4,800 frames, a tenth of a second, as the adoption test reads back from the file.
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
  // Storing an entry also raises the last number, and the numbering checked below builds on that.
  ASSERT_EQ(SettingsStore::GetInt(RecordingsList::LOST_REC_KEY), 3);
  engine.Tick();

  EXPECT_THAT(panel.RowNames(), ElementsAre("record_3", "record_2"));
  EXPECT_EQ(RecordingsList::numNewRec, 4);
  EXPECT_EQ(panel.Label(3, 0), "Record_B");
  // 59.7 rounds to 60 seconds before the minutes are split off, so it must not read 00:60.
  EXPECT_EQ(panel.Label(3, 1), "01:00");
  EXPECT_EQ(panel.Label(2, 0), "Record_A");
  EXPECT_EQ(panel.Label(2, 1), "02:05");
  EXPECT_EQ(panel.Row(2)->path, (folder / "Record_A.wav").string());
  // The template is hidden, so a copy shows only if it was activated.
  EXPECT_TRUE(panel.Row(3)->sceneObject().activeInTree());
  EXPECT_FALSE(panel.notice->activeOwn());
}

// The higher of the two counts wins: 5 from this run against 3 in the store. Falling back to 3
// would hand out 4 and 5 a second time.
TEST_F(CoreRecordTest, AHigherNumberThisRunIsStoredAsTheLastHandedOut) {
  RecordingsList::numNewRec = 5;  // an earlier start of the scene in this process
  SettingsStore::SetInt(RecordingsList::LOST_REC_KEY, 3);
  engine.Tick();
  EXPECT_EQ(SettingsStore::GetInt(RecordingsList::LOST_REC_KEY), 5);
  EXPECT_EQ(RecordingsList::numNewRec, 6);
}

TEST_F(CoreRecordTest, LeavesOutTheRowsItMustNotReadAndKeepsTheirEntries) {
  TempFolder elsewhere;
  // The file really exists, so its row can only be left out because of where it lies. The private
  // folder holds no file of that name, which would otherwise be listed in its place.
  const std::filesystem::path outside = elsewhere.Write("Record_X.wav", "RIFF");
  struct Case {
    int number;
    std::filesystem::path path;
    LogType type;
    const char* reason;
  };
  // Case 3 begins with the private folder's own path but leaves it through "..", so comparing the
  // start of the text would wrongly accept it.
  const Case cases[] = {
      {1, folder / "gone.wav", LogType::Info, "is gone"},
      {2, outside, LogType::Warning, "outside the private data folder"},
      {3, folder / ".." / elsewhere.path().filename() / "Record_X.wav", LogType::Warning,
       "outside the private data folder"},
      {4, "", LogType::Warning, "outside the private data folder"},
  };
  for (const Case& c : cases) RecordsPanel::Store(c.number, "lost", c.path, 1.0f);
  // A good entry after the four bad ones shows that a skipped recording does not end the listing.
  RecordsPanel::Store(5, "kept", Recording("kept"), 1.0f);
  engine.Tick();

  EXPECT_THAT(panel.RowNames(), ElementsAre("record_5"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const std::string number = std::to_string(c.number);
    // Number and reason must stand in the same message, so a reason logged for another recording
    // does not count.
    EXPECT_THAT(
        log.Messages(c.type),
        Contains(AllOf(HasSubstr("Recording " + number + " is not listed"), HasSubstr(c.reason))));
    EXPECT_EQ(SettingsStore::GetInt(RecordingsList::STATE_RECORD_KEY + number), 1);
    EXPECT_EQ(SettingsStore::GetString(RecordingsList::PATH_REC_KEY + number), c.path.string());
  }
}

TEST_F(CoreRecordTest, OnlyRecordingsMarkedAsExistingAreListed) {
  // The file exists, so only the state entry set to 0 keeps the row out. Its name lacks the
  // Record_ prefix, so adoption does not bring it back either.
  RecordsPanel::Store(1, "dropped", Recording("dropped"), 1.0f);
  SettingsStore::SetInt(RecordingsList::STATE_RECORD_KEY + std::string("1"), 0);
  engine.Tick();
  EXPECT_TRUE(panel.RowNames().empty());
  EXPECT_TRUE(panel.notice->activeOwn());
}

struct LastNumberCase {
  int stored;
  int next;  // the number the next recording gets
};

class StoredLastNumberTest : public CoreRecordTest,
                             public ::testing::WithParamInterface<LastNumberCase> {};

// Counting up to INT_MAX used to spin for minutes; a negative number let the next save take
// recording 3's entries.
TEST_P(StoredLastNumberTest, IsHeldWithinWhatTheEntriesAllow) {
  RecordsPanel::Store(2, "Record_A", Recording("Record_A"), 1.0f);
  RecordsPanel::Store(3, "Record_B", Recording("Record_B"), 1.0f);
  // Has to follow the Store calls, which set the last number themselves.
  SettingsStore::SetInt(RecordingsList::LOST_REC_KEY, GetParam().stored);
  engine.Tick();
  EXPECT_THAT(panel.RowNames(), ElementsAre("record_3", "record_2"));
  EXPECT_EQ(RecordingsList::numNewRec, GetParam().next);
}

// The highest entry is 3, so the stored values -5, 0 and 2 all lead to 4. A stored 7 is kept and
// leads to 8, and INT_MAX is cut to the highest allowed number, with the next one just above it.
INSTANTIATE_TEST_SUITE_P(, StoredLastNumberTest,
                         ::testing::Values(LastNumberCase{INT_MAX, kHighestRecordNumber + 1},
                                           LastNumberCase{-5, 4}, LastNumberCase{0, 4},
                                           LastNumberCase{2, 4}, LastNumberCase{7, 8}));

TEST_F(CoreRecordTest, AMovedDataFolderStillListsItsRecordings) {
  TempFolder old;
  // Stored as absolute paths of the folder where the data used to be.
  RecordsPanel::Store(2, "Record_A", old / "Record_A.wav", 1.0f);
  // Only this file is present in the new folder, so recording 2 is found by its file name while
  // recording 3 has nothing to fall back on.
  Recording("Record_A");
  RecordsPanel::Store(3, "Record_B", old / "Record_B.wav", 1.0f);  // gone in both places
  engine.Tick();
  EXPECT_THAT(panel.RowNames(), ElementsAre("record_2"));
  EXPECT_EQ(panel.Row(2)->path, (folder / "Record_A.wav").string());
  EXPECT_EQ(SettingsStore::GetString(RecordingsList::PATH_REC_KEY + std::string("2")),
            (old / "Record_A.wav").string())
      << "the entry is read, not rewritten";
}

TEST_F(CoreRecordTest, CompleteRecordingsNoEntryNamesAreAdoptedAndPartialOnesAreNot) {
  RecordsPanel::Store(2, "Record_Listed", Recording("Record_Listed"), 0.1f);
  Recording("Record_Found");
  Recording("Other_Name");  // not a recording's name
  // A save killed under the final name by an earlier version: its sizes are still the
  // placeholder's.
  {
    // The surrounding block closes this stream, so the bytes are in the file before the panel
    // reads it.
    std::ofstream partial(folder / "Record_Cut.wav", std::ios::binary);
    std::vector<char> header(44 + 4000, 0);
    std::ifstream good(folder / "Record_Found.wav", std::ios::binary);
    // The header is copied from a good recording, and only its two size fields are then spoiled,
    // so nothing but the sizes can mark the file as incomplete.
    good.read(header.data(), 44);
    const char riff[] = {char(0xF8), char(0xFF), char(0xFF), char(0xFF)};  // 0 - 8
    const char data[] = {char(0xD4), char(0xFF), char(0xFF), char(0xFF)};  // 0 - 44
    // Offset 4 holds the RIFF size and offset 40 the size of the sample data.
    std::copy_n(riff, 4, header.begin() + 4);
    std::copy_n(data, 4, header.begin() + 40);
    partial.write(header.data(), static_cast<std::streamsize>(header.size()));
  }
  std::ofstream(folder / "Record_Killed.wav.partial") << "half a save";
  engine.Tick();

  // Record_Found takes 3, the number after the listed recording. Other_Name, the cut file and the
  // partial one get no row.
  EXPECT_THAT(panel.RowNames(), ElementsAre("record_3", "record_2"));
  EXPECT_EQ(panel.Label(3, 0), "Record_Found");
  EXPECT_EQ(panel.Label(3, 1), "00:00");
  EXPECT_EQ(SettingsStore::GetString(RecordingsList::PATH_REC_KEY + std::string("3")),
            (folder / "Record_Found.wav").string());
  // The label shows 0.1 second as 00:00, so the length measured from the adopted file is checked
  // here in its stored form.
  EXPECT_NEAR(SettingsStore::GetFloat(RecordingsList::TIME_REC_KEY + std::string("3")), 0.1f,
              1e-4f);
  // Adoption uses up number 3, so the next recording must get 4 and cannot overwrite the adopted
  // entries.
  EXPECT_EQ(SettingsStore::GetInt(RecordingsList::LOST_REC_KEY), 3);
  EXPECT_EQ(RecordingsList::numNewRec, 4);
  EXPECT_THAT(log.Messages(LogType::Info), Contains(HasSubstr("Adopted the recording")));
  EXPECT_THAT(log.Messages(LogType::Warning),
              Contains(AllOf(HasSubstr("Record_Cut.wav"), HasSubstr("not a complete"))));
  EXPECT_FALSE(std::filesystem::exists(folder / "Record_Killed.wav.partial"));
}

TEST(LengthTextTest, RoundsTheWholeSecondsBeforeSplittingOffTheMinutes) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Ties go to the even second: 0.5 gives 0, 1.5 gives 2 and 599.5 gives 600, which reads 10:00.
  // Minutes are not folded into hours, so 6,000 seconds read 100:00.
  const Case cases[] = {
      {0.0f, "00:00"},    {0.5f, "00:00"},     {1.5f, "00:02"},   {9.4f, "00:09"},
      {59.7f, "01:00"},   {65.4f, "01:05"},    {125.2f, "02:05"}, {599.5f, "10:00"},
      {3599.6f, "60:00"}, {6000.0f, "100:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(core_record::_lenghtTrack(c.seconds), c.text);
    // The row formats times with its own function, which has to agree with the list's for every
    // case.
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
  // With no entries the last number settles at 1, so number 1 is never given to a recording here
  // and the first take gets 2.
  EXPECT_EQ(SettingsStore::GetInt(RecordingsList::LOST_REC_KEY), 1);
  EXPECT_EQ(RecordingsList::numNewRec, 2);

  for (const char* take : {"first", "second"}) {
    scene.writer->Save(engine::testing::MakeSine(4800, 2, 48000, 440.0, 0.5f), take);
    // Each save ends before the next begins, so the takes get their numbers in order.
    ASSERT_TRUE(scene.FinishSave()) << take;
  }
  // Rows added while the panel is running go on top as well, just as those listed at the start do.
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
