// The player's own songs: importing Standard MIDI Files into the private data folder, the rows
// they get after the songs that ship, training them, and removing them from their rows.
#include "instrument/player_songs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/testing/log_capture.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"
#include "instrument/exg.h"
#include "instrument/testing/band_files.h"
#include "instrument/testing/malformed_smf.h"
#include "instrument/testing/songs_scene.h"

namespace pianino {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace testing;

// Song text in the layout that an import also stores: a header line, then one event a line with
// its time, On or Off, channel, note and velocity. Both shipped songs use it, so one constant can
// show that an import left a shipped song as it was.
constexpr const char* kShipped = "480 0 120 4\n0 On ch=1 n=48 v=90\n480 Off ch=1 n=48 v=0\n";

// Two notes a quarter apart at the default tempo: file notes 48 and 50 are keys 12 and 14.
Bytes TwoNotes(const std::string& name) {
  // An empty name leaves the track name event out altogether, so that the title has to come from
  // the file name.
  Bytes events = name.empty() ? Bytes{} : TrackName(name);
  // The second note starts with delta 0 after the first one's release, so the events lie at ticks
  // 0, 480, 480 and 960.
  return Format0(Cat({events, NoteOn(0, 0, 48, 90), NoteOff(480, 0, 48), NoteOn(0, 0, 50, 90),
                      NoteOff(480, 0, 50)}));
}

// Each test gets its own scene with two shipped songs and its own temporary folders, so the
// player's songs always take the rows from id 2 on.
class PlayerSongsTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the shipped songs exist before the private data moves to
  // this test's folder and PlayerSongs adds its root.
  void SetUp() override {
    engine::DataFolders::SetPrivateData(data.path());
    PlayerSongs::AddResourceRoot();
  }

  std::filesystem::path WriteMidi(const std::string& fileName, const Bytes& bytes) {
    const std::filesystem::path file = downloads / fileName;
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the path is returned. A file of the same name is overwritten, which the tests
    // use to change a file between imports.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  // For imports that should succeed: a failure is recorded and an empty title returned, so the
  // test goes on. Tests that expect an error call PlayerSongs::Import themselves.
  std::string Import(const std::string& fileName, const Bytes& bytes) {
    const auto title = PlayerSongs::Import(WriteMidi(fileName, bytes));
    EXPECT_TRUE(title.ok()) << title.error().message;
    return title.ok() ? *title : std::string();
  }
  // A failed press leaves only this helper, not the test that called it, because ASSERT returns
  // from the function it stands in.
  void Click(engine::Button& button) {
    ASSERT_TRUE(scene.keys.pointers().PressObject(9, button.sceneObject()));
    scene.keys.pointers().ReleasePointer(9);
    scene.Tick();
  }
  // The files beside the songs; the folder of the kept imports is not one.
  std::vector<std::string> StoredFiles() const {
    std::vector<std::string> files;
    std::error_code error;
    // With the error code a folder that does not exist gives an empty list instead of an
    // exception. The order of the entries is unspecified, so a test with several files must
    // compare them unordered.
    for (const auto& entry : std::filesystem::directory_iterator(PlayerSongs::Folder(), error)) {
      if (!entry.is_directory(error)) files.push_back(entry.path().filename().string());
    }
    return files;
  }

  // The songs that ship, listed before the player's; built before the keyboard resets roots.
  SongsScene scene{{"Ode to Joy", kShipped}, {"Für Elise", kShipped}};
  // The files to import lie in downloads, apart from data, so that StoredFiles sees what an import
  // kept and not its source.
  engine::testing::TempFolder data, downloads;
};

TEST_F(PlayerSongsTest, ASongIsStoredUnderItsTrackNameOrFileNameAndNeverTwice) {
  EXPECT_EQ(Import("a.mid", TwoNotes("Night Song")), "Night Song");
  EXPECT_EQ(Import("b.mid", TwoNotes("Night Song")), "Night Song (2)");
  EXPECT_EQ(Import("waltz.mid", TwoNotes("")), "waltz");
  // The number also keeps the player's song from hiding the shipped one: the last check of this
  // test still loads the shipped text under the plain title.
  EXPECT_EQ(Import("c.mid", TwoNotes("Ode to Joy")), "Ode to Joy (2)") << "a song that ships";
  // The byte E9 followed by a letter is not valid UTF-8, so it is taken as Latin-1 and becomes the
  // two bytes C3 A9.
  EXPECT_EQ(Import("d.mid", TwoNotes("  AC/DC \xE9t\xE9\x01 ")), "AC-DC \xC3\xA9t\xC3\xA9")
      << "Latin-1 read as such, no slash, no control characters, no blanks around";
  // A title of two dots would name the parent folder, so the file name is used instead.
  EXPECT_EQ(Import("e.mid", TwoNotes("..")), "e");
  // The order is by bytes, which puts capitals before small letters: "Ode to Joy (2)" comes before
  // "e".
  EXPECT_THAT(PlayerSongs::Titles(), ElementsAre("AC-DC \xC3\xA9t\xC3\xA9", "Night Song",
                                                 "Night Song (2)", "Ode to Joy (2)", "e", "waltz"));
  const auto text = engine::Resources::LoadText("midi/Night Song");
  ASSERT_TRUE(text.ok()) << text.error().message;
  // At the default tempo a quarter lasts 500 milliseconds, so ticks 480 and 960 are stored as 500
  // and 1000. Channel 0 of the file is written as ch=1, and a release comes before the note that
  // starts at the same time.
  EXPECT_EQ(*text,
            "1000 0 60 4\n0 On ch=1 n=48 v=90\n500 Off ch=1 n=48 v=0\n500 On ch=1 n=50 v=90\n"
            "1000 Off ch=1 n=50 v=0\n");
  EXPECT_EQ(*engine::Resources::LoadText("midi/Ode to Joy"), kShipped);
}

// A song belongs to the file it came from: importing that file again keeps the title, even when
// the track name inside has changed, while another file with the same track name gets a numbered
// title.
TEST_F(PlayerSongsTest, ImportingTheSameFileAgainReplacesItsSongUnderItsTitle) {
  EXPECT_EQ(Import("night.mid", TwoNotes("Night Song")), "Night Song");
  EXPECT_EQ(Import("other.mid", TwoNotes("Night Song")), "Night Song (2)") << "another file";
  scene.Tick();
  // The file changed, its track name too: it is still the same file.
  const Bytes longer =
      Format0(Cat({TrackName("Night Song, longer"), NoteOn(0, 0, 52, 90), NoteOff(960, 0, 52)}));
  struct Case {
    std::string path;  // how the same file is named
    Bytes bytes;
  };
  // The first case imports unchanged bytes; the other two reach the changed file through "." and
  // "..", so comparing the paths as plain text would take them for new files.
  const Case cases[] = {
      {(downloads / "night.mid").string(), TwoNotes("Night Song")},
      {(downloads / "." / "night.mid").string(), longer},
      {(downloads / "sub" / ".." / "night.mid").string(), longer},
  };
  // The folder has to exist, or the system could not resolve the path that goes through it and
  // back.
  std::filesystem::create_directories(downloads / "sub");
  // Replacing a song raises onImported like a first import does, so the three cases leave three
  // equal titles here.
  std::vector<std::string> raised;
  const auto token =
      PlayerSongs::onImported.Add([&](const std::string& t) { raised.push_back(t); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WriteMidi("night.mid", c.bytes);
    const auto title = PlayerSongs::Import(c.path);
    ASSERT_TRUE(title.ok()) << title.error().message;
    EXPECT_EQ(*title, "Night Song");
    EXPECT_EQ(PlayerSongs::lastImported, "Night Song");
    EXPECT_THAT(PlayerSongs::Titles(), ElementsAre("Night Song", "Night Song (2)"));
    EXPECT_THAT(Exg::ListOfMidiFile,
                ElementsAre("Ode to Joy", "Für Elise", "Night Song", "Night Song (2)"))
        << "the song keeps its one row";
    EXPECT_EQ(scene.midi->clonedTrackPanels.size(), 4u);
  }
  PlayerSongs::onImported.Remove(token);
  EXPECT_THAT(raised, ElementsAre("Night Song", "Night Song", "Night Song"));
  // Note 52 occurs only in the longer version, so finding it proves that the stored text was
  // replaced.
  EXPECT_THAT(*engine::Resources::LoadText("midi/Night Song"), HasSubstr("n=52"))
      << "the song is the file as it is now";

  // With "Night Song" gone the plain title is free, yet other.mid keeps the numbered title it was
  // given first.
  ASSERT_TRUE(PlayerSongs::Remove("Night Song"));
  EXPECT_EQ(Import("other.mid", TwoNotes("Night Song")), "Night Song (2)");
  EXPECT_THAT(PlayerSongs::Titles(), ElementsAre("Night Song (2)"));
}

// Each failure must name the path and the reason, be logged once as an error with the same text,
// store no file and raise no event.
TEST_F(PlayerSongsTest, AFileThatCannotBeImportedSaysWhyAndStoresNothing) {
  std::vector<MalformedSmf> files = MalformedSmfFiles();
  // This file is well formed, but its one note is on channel 9 counted from zero, the General MIDI
  // drum channel, so nothing is left to train.
  files.push_back({"drums only",
                   Format0(Cat({NoteOn(0, 9, 38, 100), NoteOff(60, 9, 38)})),
                   {"no notes to train"}});
  int raised = 0;
  const auto token = PlayerSongs::onImported.Add([&](const std::string&) { ++raised; });
  for (const MalformedSmf& file : files) {
    SCOPED_TRACE(file.name);
    const std::filesystem::path path = WriteMidi("broken.mid", file.bytes);
    // A new capture for each file, so the list below holds the error of this import alone.
    engine::testing::LogCapture log;
    const auto title = PlayerSongs::Import(path);
    ASSERT_FALSE(title.ok());
    EXPECT_THAT(title.error().message, HasSubstr("cannot import " + path.string() + ": "));
    for (const std::string& part : file.message)
      EXPECT_THAT(title.error().message, HasSubstr(part));
    EXPECT_THAT(log.Messages(engine::LogType::Error), ElementsAre(title.error().message));
    EXPECT_THAT(StoredFiles(), IsEmpty());
  }
  const auto missing = PlayerSongs::Import(downloads / "nowhere.mid");
  ASSERT_FALSE(missing.ok());
  EXPECT_THAT(missing.error().message, HasSubstr("nowhere.mid"));
  EXPECT_EQ(raised, 0);
  PlayerSongs::onImported.Remove(token);
  EXPECT_THAT(PlayerSongs::Titles(), IsEmpty());
}

TEST_F(PlayerSongsTest, WhatAKilledImportLeftIsRemovedAndTheSongsStay) {
  Import("a.mid", TwoNotes("Kept"));
  std::ofstream(PlayerSongs::Folder() / ".import.part") << std::string(4096, 'x');
  PlayerSongs::RemoveUnfinishedImport();
  EXPECT_THAT(StoredFiles(), ElementsAre("Kept.txt"));
  PlayerSongs::RemoveUnfinishedImport();
  EXPECT_THAT(StoredFiles(), ElementsAre("Kept.txt")) << "nothing left is no failure";
}

// The two copies carry names that are not valid UTF-8. Read as Latin-1, the first becomes a title
// that is already taken and so gets " (2)"; the bytes FF FE become C3 BF C3 BE.
TEST_F(PlayerSongsTest, ASongFileNamedInAnotherEncodingIsRenamedToItsUtf8Title) {
  Import("a.mid", TwoNotes("caf\xC3\xA9"));
  std::filesystem::copy_file(PlayerSongs::Folder() / "caf\xC3\xA9.txt",
                             PlayerSongs::Folder() / "caf\xE9.txt");
  std::filesystem::copy_file(PlayerSongs::Folder() / "caf\xC3\xA9.txt",
                             PlayerSongs::Folder() / "\xFF\xFE.txt");
  // Listing the titles does the renaming, so this check has to come before the one on the stored
  // files.
  EXPECT_THAT(PlayerSongs::Titles(),
              ElementsAre("caf\xC3\xA9", "caf\xC3\xA9 (2)", "\xC3\xBF\xC3\xBE"));
  EXPECT_THAT(StoredFiles(), ::testing::UnorderedElementsAre(
                                 "caf\xC3\xA9.txt", "caf\xC3\xA9 (2).txt", "\xC3\xBF\xC3\xBE.txt"));
  EXPECT_TRUE(engine::Resources::LoadText("midi/caf\xC3\xA9 (2)").ok());
}

TEST_F(PlayerSongsTest, ThePlayersSongsFollowTheShippedOnesWithTheirMark) {
  // Beta is imported first, so that the order of the rows below shows sorting by title and not by
  // time of import.
  Import("b.mid", TwoNotes("Beta"));
  Import("a.mid", TwoNotes("Alpha"));
  scene.Tick();
  EXPECT_THAT(Exg::ListOfMidiFile, ElementsAre("Ode to Joy", "Für Elise", "Alpha", "Beta"));
  EXPECT_EQ(scene.midi->builtInCount, 2);
  for (int id = 0; id < 4; ++id) {
    SCOPED_TRACE(id);
    TrainingTrackPanel& row = scene.Row(id);
    // Ids 0 and 1 are the shipped songs and 2 and 3 the player's; the mark and the remove button
    // belong to the latter only.
    EXPECT_EQ(row.ownMark->activeInTree(), id >= 2);
    EXPECT_EQ(row.removeButton->sceneObject().activeInTree(), id >= 2);
  }
  EXPECT_EQ(scene.Row(3).TrackNameText()->text, "4. Beta");
}

TEST_F(PlayerSongsTest, ASongImportedWhileListedGetsARowAndTrainsByItsLitKeys) {
  // The list is built before the import, and no tick follows it: the new row has to be there as
  // soon as the import returns.
  scene.Tick();
  Import("night.mid", TwoNotes("Night Song"));
  ASSERT_EQ(scene.midi->clonedTrackPanels.size(), 3u);
  EXPECT_EQ(scene.Row(2).TrackNameText()->text, "3. Night Song");
  EXPECT_TRUE(scene.Row(2).ownMark->activeInTree());

  scene.StartSong(2);
  EXPECT_THAT(scene.LitKeys(), ElementsAre(12));
  ASSERT_TRUE(scene.PressKey(12));
  EXPECT_GT(scene.TickUntil([&] { return scene.LitKeys() == std::vector<int>{14}; }), 0);
  EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kTrainingRuns);
}

TEST_F(PlayerSongsTest, RemovingFromTheRowDeletesTheSongAndRenumbersTheRest) {
  Import("a.mid", TwoNotes("Alpha"));
  Import("b.mid", TwoNotes("Beta"));
  scene.Tick();
  EXPECT_FALSE(scene.keys.pointers().CanReach(scene.Row(0).removeButton->sceneObject()))
      << "a song that ships has no remove button";
  // Beta has id 3 here. Once Alpha, id 2, is removed, Beta moves up to id 2, and currentId has to
  // move with it for the training to go on.
  scene.StartSong(3);  // Beta trains while Alpha goes
  ASSERT_TRUE(scene.keys.pointers().PressObject(9, scene.Row(2).removeButton->sceneObject()));
  scene.keys.pointers().ReleasePointer(9);
  scene.Tick();
  EXPECT_THAT(PlayerSongs::Titles(), ElementsAre("Beta"));
  EXPECT_THAT(Exg::ListOfMidiFile, ElementsAre("Ode to Joy", "Für Elise", "Beta"));
  ASSERT_EQ(scene.midi->clonedTrackPanels.size(), 3u);
  EXPECT_EQ(scene.Row(2).TrackNameText()->text, "3. Beta");
  EXPECT_EQ(scene.midi->parentMidiFiles->childCount(), 3);
  EXPECT_EQ(scene.midi->currentId, 2) << "Beta still trains";
  EXPECT_TRUE(scene.Row(2).IsPlaying());

  scene.midi->RemovePlayerSong(0);  // a song that ships stays
  EXPECT_EQ(Exg::ListOfMidiFile.size(), 3u);

  scene.midi->RemovePlayerSong(2);  // the song being trained stops first
  scene.Tick();
  EXPECT_THAT(PlayerSongs::Titles(), IsEmpty());
  EXPECT_EQ(scene.midi->currentId, -1);
  EXPECT_EQ(CoreAudio::typePlaying, CoreAudio::kFreePlay);
  // Training limits which keys can be clicked; back in free play all of them can be.
  EXPECT_EQ(scene.ClickableKeys().size(), static_cast<std::size_t>(CoreAudio::kKeyCount));
  EXPECT_EQ(scene.midi->clonedTrackPanels.size(), 2u);
}

TEST_F(PlayerSongsTest, AnImportedBandTrainsItsPianoAndTheRowChoosesTheHands) {
  // The choice of hands is kept in the settings, so the test opens a store in memory and closes it
  // at the end.
  engine::SettingsStore::OpenInMemory();
  const std::string title = Import("band.mid", PianoAndGuitar());
  ASSERT_EQ(title, "Song");
  scene.Tick();
  TrainingTrackPanel& row = scene.Row(2);
  ASSERT_TRUE(row.rightHandButton->sceneObject().activeInTree());
  EXPECT_EQ(row.rightHandText->text, "Right: Song");
  EXPECT_EQ(row.leftHandText->text, "Left: \u2014");
  EXPECT_FALSE(scene.Row(0).rightHandButton->sceneObject().activeInTree())
      << "a song that ships has no hands to choose";

  // The piano's c5 e5 g5 light keys 12, 16, 19; the guitar under them only sounds.
  scene.StartSong(2);
  // Each turn waits until exactly one key is both lit and clickable. If the guitar were trained
  // too, its keys would join the list and the wait would fail.
  for (int key : {12, 16, 19}) {
    SCOPED_TRACE(key);
    ASSERT_GT(scene.TickUntil([&] {
      return scene.LitKeys() == std::vector<int>{key} &&
             scene.ClickableKeys() == std::vector<int>{key};
    }),
              -1);
    ASSERT_TRUE(scene.PressKey(key));
  }
  ASSERT_TRUE(scene.ClickRow(2));  // stops it
  scene.Tick();

  Click(*row.leftHandButton);  // the piano, split at middle C, then the guitar
  Click(*row.leftHandButton);
  EXPECT_EQ(row.leftHandText->text, "Left: Guitar");
  // The right hand comes first: part 0, the piano, then part 1, the guitar.
  EXPECT_EQ(engine::SettingsStore::GetString(std::string(PlayerSongs::HANDS_KEY) + title), "0 1");
  EXPECT_EQ(PlayerSongs::Hands(title), (HandParts{0, 1}));
  const auto text = engine::Resources::LoadText("midi/" + title);
  ASSERT_TRUE(text.ok());
  // Choosing hands changes the song's text: the left hand's guitar is on channel 2 and the right
  // hand's piano on channel 1.
  EXPECT_THAT(*text, HasSubstr("0 On ch=2 n=55 v=90"));
  EXPECT_THAT(*text, HasSubstr("0 On ch=1 n=72 v=90"));

  ASSERT_TRUE(PlayerSongs::Remove(title));
  EXPECT_FALSE(engine::SettingsStore::HasKey(std::string(PlayerSongs::HANDS_KEY) + title));
  EXPECT_TRUE(PlayerSongs::Parts(title).empty()) << "its kept file goes with it";
  engine::SettingsStore::Close();
}

TEST(TrainingTrackPanelTest, AHandsButtonNamesItsPartByTrackAndChannelWhereNeeded) {
  // One part has no name, and two share both name and track, so only their channels, 1 and 4, tell
  // them apart.
  const std::vector<SmfPart> parts = {
      {0, 0, "Piano", 0, 10, 10, 60, false},
      {1, 3, "", 25, 10, 10, 50, false},
      {2, 1, "Strings", 48, 5, 5, 55, false},
      {2, 4, "Strings", 48, 5, 5, 70, false},
  };
  struct Case {
    int part;
    std::string label;
  };
  // Tracks and channels are shown counted from one: the nameless part on track 1 reads "Track 2",
  // and channels 1 and 4 read 2 and 5.
  const Case cases[] = {
      {0, "Piano"},
      {1, "Track 2"},
      {2, "Strings \u00B7 2"},
      {3, "Strings \u00B7 5"},
      {HandParts::kNone, "\u2014"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(TrainingTrackPanel::PartLabel(parts, c.part), c.label);
  }
}

}  // namespace
}  // namespace pianino
