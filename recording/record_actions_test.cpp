// A row's delete with its undo, its rename and its folder: what they do to the row, the file
// and the settings entries, and that a typed name never reaches a path.
#include "recording/record_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/file_url.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/platform/testing/recorded_links.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"
#include "instrument/player_songs.h"
#include "instrument/smf_writer.h"
#include "recording/record_rename.h"
#include "recording/recordings_index.h"
#include "recording/testing/records_panel.h"

namespace pianino {
namespace {

using engine::SettingsStore;
using engine::testing::TempFolder;
using ::testing::ElementsAre;
using testing::RecordsPanel;

// RunSeconds turns seconds into ticks with this, so the undo time of 5 seconds is 300 ticks.
constexpr int kFramesPerSecond = 60;  // the test engine's fixed steps

// Each test starts with two listed recordings: number 2, "First", without music, and number 3,
// "Second", with a .mid file beside its .wav. The file names differ from the shown names, so a
// test can tell which of the two a method works with.
class RecordActionsTest : public ::testing::Test {
 protected:
  // The panel member already exists when this body runs, but its list is only read during the
  // first Tick, so the files and entries made here are the ones it finds.
  RecordActionsTest() {
    engine::DataFolders::SetPrivateData(folder.path());
    SettingsStore::DeleteAll();
    // The counter is static and would otherwise carry its value over from the test before; the
    // start then settles it at 3, the highest number stored below.
    RecordingsList::numNewRec = 1;
    RecordsPanel::Store(2, "First", Recording("Record_A"), 1.0f);
    RecordsPanel::Store(3, "Second", Recording("Record_B"), 2.0f);
    // Only the second take has its music beside it.
    const std::vector<unsigned char> music = WriteSmf(std::vector<PlayedEvent>{
        {0.0, MidiMessage::NoteOn(60, 90)}, {0.5, MidiMessage::NoteOff(60)}});
    // Binary mode keeps the music's bytes as they are on each platform. The temporary stream
    // closes at the end of the statement, so the file is complete before the first Tick.
    std::ofstream(folder / "Record_B.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(music.data()), std::streamsize(music.size()));
    engine.Tick();
    engine.Tick();  // the rows' Start
  }

  // The file lies directly in the private data folder, and the full path returned is what goes
  // into the recording's path entry.
  std::filesystem::path Recording(const std::string& name) {
    const std::filesystem::path path = folder / (name + ".wav");
    RecordsPanel::WriteWav(path, 480, 0.25f);
    return path;
  }
  // A part of a frame counts as a whole one, so the run is never shorter than asked: 4.5 seconds
  // are 270 ticks.
  void RunSeconds(float seconds) {
    for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) engine.Tick();
  }
  // Reads the settings entry and not the panel, so it also works once the row or the whole list
  // has gone.
  static bool Listed(int n) {
    return SettingsStore::GetInt(RecordingsList::STATE_RECORD_KEY + std::to_string(n)) == 1;
  }

  // Members are destroyed in reverse order: the panel and the folder go before the engine, and the
  // log capture, made first, outlasts them all.
  engine::testing::LogCapture log;
  engine::Engine engine;
  TempFolder folder;
  RecordsPanel panel;
};

// Follows one delete across its deadline, looking at the row, the file and the entries just before
// it and again just after it.
TEST_F(RecordActionsTest, ADeleteOffersAnUndoThenRemovesTheFileAndTheEntries) {
  panel.Click(2, record_actions::DELETE_BUTTON);
  engine.Tick();
  EXPECT_EQ(panel.Label(2, 0), "Deleted: First");
  EXPECT_TRUE(panel.Part(2, record_actions::UNDO_BUTTON).activeOwn());
  for (const char* hidden : {record_state::PLAY_BUTTON, record_actions::DELETE_BUTTON,
                             record_actions::RENAME_BUTTON, record_actions::FOLDER_BUTTON}) {
    SCOPED_TRACE(hidden);
    EXPECT_FALSE(panel.Part(2, hidden).activeOwn());
  }

  // With the tick above this makes 271 ticks, about 4.52 seconds after the click, so the recording
  // must still be complete.
  RunSeconds(record_actions::kUndoSeconds - 0.5f);
  EXPECT_TRUE(std::filesystem::exists(folder / "Record_A.wav"));
  EXPECT_TRUE(Listed(2));

  // Another 60 ticks bring it to about 5.52 seconds, past the deadline, so Update has called
  // Finish.
  RunSeconds(1);
  EXPECT_THAT(panel.RowNames(), ElementsAre("record_3"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Record_A.wav"));
  for (const char* key : {RecordingsList::STATE_RECORD_KEY, RecordingsList::NAME_REC_KEY,
                          RecordingsList::PATH_REC_KEY, RecordingsList::TIME_REC_KEY}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(SettingsStore::HasKey(key + std::string("2")));
  }
  // Numbers are never handed out twice.
  EXPECT_EQ(SettingsStore::GetInt(RecordingsList::LOST_REC_KEY), 3);
  // The neighbouring recording keeps its file and its entry.
  EXPECT_TRUE(std::filesystem::exists(folder / "Record_B.wav"));
  EXPECT_TRUE(Listed(3));
}

TEST_F(RecordActionsTest, AnUndoWithinTheTimeKeepsTheRecordingAsItWas) {
  panel.Click(2, record_actions::DELETE_BUTTON);
  RunSeconds(1);
  panel.Click(2, record_actions::UNDO_BUTTON);
  // This ends 7 seconds after the delete, 2 seconds past the deadline that the undo cleared, so a
  // deadline still in force would have removed the row by now.
  RunSeconds(record_actions::kUndoSeconds + 1);

  EXPECT_THAT(panel.RowNames(), ElementsAre("record_3", "record_2"));
  EXPECT_EQ(panel.Label(2, 0), "First");
  EXPECT_FALSE(panel.Part(2, record_actions::UNDO_BUTTON).activeOwn());
  EXPECT_TRUE(panel.Part(2, record_state::PLAY_BUTTON).activeOwn());
  EXPECT_TRUE(std::filesystem::exists(folder / "Record_A.wav"));
  EXPECT_TRUE(Listed(2));
}

// The undo time has hardly begun when the list is destroyed, so the delete can only come from the
// row's OnDestroy, not from Update.
TEST_F(RecordActionsTest, ADeleteStillOfferedWhenTheListGoesIsCarriedOut) {
  panel.Click(3, record_actions::DELETE_BUTTON);
  engine::Object::Destroy(panel.panel);
  engine.Tick();
  EXPECT_FALSE(std::filesystem::exists(folder / "Record_B.wav"));
  EXPECT_FALSE(Listed(3));
  EXPECT_TRUE(Listed(2));
}

TEST_F(RecordActionsTest, ADeleteRemovesNoFileOutsideThePrivateDataFolder) {
  TempFolder elsewhere;
  const std::filesystem::path outside = elsewhere / "Record_A.wav";
  RecordsPanel::WriteWav(outside, 480, 0.25f);
  // The stored path points outside; the row plays the file of its name inside.
  SettingsStore::SetString(RecordingsList::PATH_REC_KEY + std::string("2"), outside.string());
  // Called directly, without the row's undo time. The stored path counts only for its file name
  // here: the file of that name in the private folder goes, and the one the path points to stays.
  EXPECT_TRUE(DeleteRecording(2));
  EXPECT_TRUE(std::filesystem::exists(outside));
  EXPECT_FALSE(std::filesystem::exists(folder / "Record_A.wav"));
  EXPECT_FALSE(Listed(2));
}

TEST_F(RecordActionsTest, TheTypedNameNamesTheRowAndNeverTheFile) {
  struct Case {
    std::string typed;
    std::string shown;
  };
  // The cases run in order on the same row, so each blank name is checked against the name that
  // the case before it left. Spaces at the ends and control characters are dropped, while slashes
  // and dots stay, since the name is only shown and stored.
  const Case cases[] = {
      {"My take", "My take"},
      {"  Spaced out  ", "Spaced out"},
      {"../../outside/evil", "../../outside/evil"},
      {"/etc/passwd", "/etc/passwd"},
      {"Tab\there\nand\x7f"
       "there",
       "Tabhereandthere"},
      {"Запись номер один", "Запись номер один"},
      {"   ", "Запись номер один"},  // a blank name keeps the one before
      {"", "Запись номер один"},
  };
  // Read before the first rename, so that each case can show that the path entry has not moved
  // with the name.
  const std::string stored =
      SettingsStore::GetString(RecordingsList::PATH_REC_KEY + std::string("2"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    panel.Actions(2)->Rename(c.typed);
    EXPECT_EQ(panel.Label(2, 0), c.shown);
    EXPECT_EQ(panel.Row(2)->name, c.shown);
    EXPECT_EQ(SettingsStore::GetString(RecordingsList::NAME_REC_KEY + std::string("2")), c.shown);
    EXPECT_EQ(SettingsStore::GetString(RecordingsList::PATH_REC_KEY + std::string("2")), stored);
    EXPECT_TRUE(std::filesystem::exists(stored));
  }
  // Counts .wav files in subfolders too: the two from the set-up must be the only ones, so no
  // rename has made a copy or a file under a typed name.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    files += entry.path().extension() == ".wav";
  }
  EXPECT_EQ(files, 2u);
}

TEST_F(RecordActionsTest, TheRenameWindowGivesTheRowWhatWasTypedOnlyOnOk) {
  panel.Click(3, record_actions::RENAME_BUTTON);
  engine.Tick();
  ASSERT_TRUE(panel.rename->isOpen());
  EXPECT_TRUE(panel.rename->sceneObject().activeOwn());
  // The window opens with the row's present name to edit, and its field shows that text followed
  // by "|".
  EXPECT_EQ(panel.rename->typed, "Second");
  EXPECT_EQ(panel.rename->nameField->text, "Second|");

  panel.rename->typed = "Discarded";
  panel.rename->cancelButton->onClick.Invoke();
  EXPECT_FALSE(panel.rename->sceneObject().activeOwn());
  EXPECT_EQ(panel.Label(3, 0), "Second");

  // Opening again after a cancel starts from the row's name and not from the discarded text.
  panel.Click(3, record_actions::RENAME_BUTTON);
  engine.Tick();
  EXPECT_EQ(panel.rename->typed, "Second");
  panel.rename->typed = "Evening take";
  panel.rename->okButton->onClick.Invoke();
  EXPECT_FALSE(panel.rename->isOpen());
  EXPECT_EQ(panel.Label(3, 0), "Evening take");
  EXPECT_EQ(SettingsStore::GetString(RecordingsList::NAME_REC_KEY + std::string("3")),
            "Evening take");
}

TEST_F(RecordActionsTest, TheRenameWindowClosesWhenItsRowIsDeleted) {
  // Row 2 is deleted as well, so that the list ends up empty and the notice can be checked along
  // with the window.
  panel.Click(2, record_actions::DELETE_BUTTON);
  panel.Click(3, record_actions::RENAME_BUTTON);
  engine.Tick();
  // Called on the row itself while the rename window is open for it. After 5.5 seconds both rows
  // have gone, and the window must not stay open for a row that no longer exists.
  panel.Actions(3)->Delete();
  RunSeconds(record_actions::kUndoSeconds + 0.5f);
  EXPECT_FALSE(panel.rename->isOpen());
  EXPECT_FALSE(panel.rename->sceneObject().activeOwn());
  EXPECT_TRUE(panel.RowNames().empty());
  EXPECT_TRUE(panel.notice->activeOwn());
}

TEST_F(RecordActionsTest, TheFolderButtonOpensTheFolderOfTheRecording) {
  engine::testing::RecordedLinks links;
  panel.Click(3, record_actions::FOLDER_BUTTON);
  // The link is the URL of the folder that holds the file, not of the file itself.
  EXPECT_THAT(links.links(), ElementsAre(engine::FileUrl(folder.path())));
}

// Row 2 has no .mid file, so its button stays hidden in the normal state too. For row 3 the button
// goes while the delete is pending and returns with the undo, when ShowPending looks for the music
// again.
TEST_F(RecordActionsTest, PractiseIsOfferedWhileTheTakesMusicLiesBesideIt) {
  EXPECT_FALSE(panel.Part(2, record_actions::PRACTISE_BUTTON).activeOwn());
  EXPECT_TRUE(panel.Part(3, record_actions::PRACTISE_BUTTON).activeOwn());
  panel.Click(3, record_actions::DELETE_BUTTON);
  engine.Tick();
  EXPECT_FALSE(panel.Part(3, record_actions::PRACTISE_BUTTON).activeOwn());
  panel.Click(3, record_actions::UNDO_BUTTON);
  engine.Tick();
  EXPECT_TRUE(panel.Part(3, record_actions::PRACTISE_BUTTON).activeOwn());
}

TEST_F(RecordActionsTest, PractiseImportsTheTakesMusicAsASong) {
  panel.Click(3, record_actions::PRACTISE_BUTTON);
  engine.Tick();
  // The song takes its title from the file, Record_B, and not from the row's name, "Second".
  EXPECT_THAT(PlayerSongs::Titles(), ElementsAre("Record_B"));
  EXPECT_EQ(PlayerSongs::lastImported, "Record_B");
}

// Finish makes a single call to DeleteRecording, so that call has to remove the .mid file together
// with the .wav file.
TEST_F(RecordActionsTest, ADeletedRecordingTakesItsMusicWithIt) {
  panel.Click(3, record_actions::DELETE_BUTTON);
  RunSeconds(record_actions::kUndoSeconds + 0.5f);
  EXPECT_FALSE(std::filesystem::exists(folder / "Record_B.wav"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Record_B.mid"));
}

}  // namespace
}  // namespace pianino
