/*
 * Drives SaveWav through a RecorderScene and checks what a save leaves behind: the files in the
 * scene's folder, the settings entries, RecordingsList::numNewRec, the notice's text and the log.
 * A test runs a frame first, so that the writer has started, then saves and lets FinishSave run
 * the save out; tests of the notice or of an interruption step the frames themselves. Failures are
 * real ones, made by deleting the folder, limiting the file size or putting a directory in the
 * way.
 */
#include "recording/save_wav.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/testing/audio_fixtures.h"
#include "engine/storage/settings_store.h"
#include "instrument/smf_reader.h"
#include "recording/testing/recorder_scene.h"
#include "recording/testing/wav_bytes.h"

namespace pianino {
namespace {

using engine::SettingsStore;
using engine::testing::CountLogged;
using engine::testing::LogCapture;
using engine::testing::MakeClip;
using testing::PcmAt;
using testing::ReadBytes;
using testing::RecorderScene;
using testing::TextAt;
using testing::U16At;
using testing::U32At;

// Sample i of a clip: a ramp that repeats, so that every position tells where it came from.
float Ramp(int frame, int channel) {
  // 2 * frame + channel is the sample's interleaved index, so the ramp repeats every 500 frames:
  // sample 2048 gives 48 / 2000 = 0.024. Values stay below 0.5, well clear of clipping.
  return float((2 * frame + channel) % 1000) / 2000.0f;
}

std::shared_ptr<engine::AudioClip> RampClip(int frames, int rate = 44100) {
  return MakeClip(frames, 2, rate, Ramp);
}

class SaveWavTest : public ::testing::Test {
 protected:
  // Saves as the recorder does: the notice shows first.
  void Save(std::shared_ptr<engine::AudioClip> clip, const std::string& name) {
    scene.notice->SetActiveOwn(true);
    scene.writer->Save(std::move(clip), name);
  }

  // Declared before the scene, so it is there while the scene is built and outlives it.
  LogCapture log;
  RecorderScene scene;
};

TEST_F(SaveWavTest, TwoSecondsAt44100MakeTheFileTheHeaderDescribes) {
  scene.Frame();
  Save(RampClip(88200), "Record 01-02-03_04-05-06");
  ASSERT_TRUE(scene.FinishSave());

  const auto path = scene.folder / "Record_01-02-03_04-05-06.wav";
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  // 88,200 frames of two 16-bit samples are 352,800 bytes after a 44-byte header. The RIFF size at
  // offset 4 leaves out its own first 8 bytes: 352,800 + 36 = 352,836. The byte rate at 28 is
  // 44,100 × 4.
  ASSERT_EQ(bytes.size(), 44u + 352800u);
  EXPECT_EQ(TextAt(bytes, 0), "RIFF");
  EXPECT_EQ(U32At(bytes, 4), 352836u);
  EXPECT_EQ(TextAt(bytes, 8), "WAVE");
  EXPECT_EQ(TextAt(bytes, 12), "fmt ");
  EXPECT_EQ(U32At(bytes, 16), 16u);
  EXPECT_EQ(U16At(bytes, 20), 1u);
  EXPECT_EQ(U16At(bytes, 22), 2u);
  EXPECT_EQ(U32At(bytes, 24), 44100u);
  EXPECT_EQ(U32At(bytes, 28), 176400u);
  EXPECT_EQ(U16At(bytes, 32), 4u);
  EXPECT_EQ(U16At(bytes, 34), 16u);
  EXPECT_EQ(TextAt(bytes, 36), "data");
  EXPECT_EQ(U32At(bytes, 40), 352800u);
  EXPECT_EQ(CountLogged(log, engine::LogType::Info, "path for record = " + path.string()), 1);
  EXPECT_EQ(CountLogged(log, engine::LogType::Info, "DONE!!!"), 1);
}

TEST_F(SaveWavTest, ASavedRecordingLeavesItsFiveEntriesAndTheNextNumber) {
  scene.Frame();
  Save(RampClip(88200), "Record 01-02-03_04-05-06");
  ASSERT_TRUE(scene.FinishSave());
  EXPECT_EQ(SettingsStore::GetInt("lostRec"), 1);
  EXPECT_EQ(SettingsStore::GetInt("stateRecord_1"), 1);
  EXPECT_EQ(SettingsStore::GetString("nameRec_1"), "Record_01-02-03_04-05-06");
  EXPECT_EQ(SettingsStore::GetString("pathRec_1"),
            (scene.folder / "Record_01-02-03_04-05-06.wav").string());
  // 88,200 frames at 44,100 a second; the length comes from the clip, not from the file.
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("timeRec_1"), 2.0f);
  EXPECT_EQ(RecordingsList::numNewRec, 2);
}

TEST_F(SaveWavTest, NumbersOnlyGrowWhetherOrNotTheListSettledThem) {
  struct Case {
    int numNewRec;  // as the list left it, or 1 with no list
    int lostRec;    // stored; 0 for none
    int saved;      // the number the recording gets
  };
  // The number is the larger of numNewRec and the stored one plus 1: max(1, 0 + 1) = 1, max(4, 3 +
  // 1) = 4 and max(1, 5 + 1) = 6.
  for (const Case& c : {Case{1, 0, 1}, Case{4, 3, 4}, Case{1, 5, 6}}) {
    SCOPED_TRACE(c.saved);
    // Without this the number stored by the case before would take part in the next one. The files
    // do stay in the folder, which is why each case saves under a name of its own.
    SettingsStore::DeleteAll();
    if (c.lostRec > 0) SettingsStore::SetInt("lostRec", c.lostRec);
    RecordingsList::numNewRec = c.numNewRec;
    scene.Frame();
    Save(RampClip(100), "take " + std::to_string(c.saved));
    ASSERT_TRUE(scene.FinishSave());
    EXPECT_EQ(SettingsStore::GetInt("lostRec"), c.saved);
    EXPECT_EQ(SettingsStore::GetString("nameRec_" + std::to_string(c.saved)),
              "take_" + std::to_string(c.saved));
    EXPECT_EQ(RecordingsList::numNewRec, c.saved + 1);
  }
}

// Stands in for the recordings list: remembers the rows it was asked for.
class ListedNumbers : public RecordingsList {
 public:
  engine::Routine generateCloneRecord(int _num) override {
    listed.push_back(_num);
    // Makes the function a coroutine, as the base's signature needs, though it waits for nothing.
    co_return;
  }
  std::vector<int> listed;
};

TEST_F(SaveWavTest, TheListOnRecordsPanelGetsTheNewRow) {
  // Created before the first frame, because Start looks records_panel up once. GetComponent for
  // RecordingsList finds this derived class.
  auto* list = engine::SceneObject::Create("records_panel")->AddComponent<ListedNumbers>();
  RecordingsList::numNewRec = 7;
  scene.Frame();
  // An empty name makes StartSave build one from the local time, so the test checks the number and
  // not the file's name.
  Save(RampClip(100), "");
  ASSERT_TRUE(scene.FinishSave());
  EXPECT_EQ(list->listed, std::vector<int>{7});
  EXPECT_EQ(RecordingsList::numNewRec, 8);
}

TEST_F(SaveWavTest, TheSameNameTwiceKeepsBothRecordings) {
  scene.Frame();
  Save(MakeClip(10, 2, 44100, [](int, int) { return 0.5f; }), "Record 01-02-03_04-05-06");
  ASSERT_TRUE(scene.FinishSave());
  Save(MakeClip(10, 2, 44100, [](int, int) { return -0.5f; }), "Record 01-02-03_04-05-06");
  ASSERT_TRUE(scene.FinishSave());

  const auto first = scene.folder / "Record_01-02-03_04-05-06.wav";
  const auto second = scene.folder / "Record_01-02-03_04-05-06_2.wav";
  EXPECT_EQ(scene.Recordings(), (std::vector<std::filesystem::path>{first, second}));
  // 0.5 × 32767 = 16383.5 is cut towards zero, giving 16383 here and -16383 for the second take.
  EXPECT_EQ(PcmAt(ReadBytes(first), 0), 16383) << "the earlier recording is intact";
  EXPECT_EQ(PcmAt(ReadBytes(second), 0), -16383);
  EXPECT_EQ(SettingsStore::GetString("nameRec_1"), "Record_01-02-03_04-05-06");
  EXPECT_EQ(SettingsStore::GetString("pathRec_1"), first.string());
  EXPECT_EQ(SettingsStore::GetString("nameRec_2"), "Record_01-02-03_04-05-06_2");
  EXPECT_EQ(SettingsStore::GetString("pathRec_2"), second.string());
}

TEST_F(SaveWavTest, EveryTotalIsWrittenWholeUpToAShorterLastStep) {
  scene.Frame();
  for (const int frames : {1, 1024, 1025, 5000}) {  // 2, 2048, 2050 and 4 × 2048 + 1808 samples
    SCOPED_TRACE(frames);
    Save(RampClip(frames), "frames " + std::to_string(frames));
    ASSERT_TRUE(scene.FinishSave());
    const auto bytes = ReadBytes(scene.folder / ("frames_" + std::to_string(frames) + ".wav"));
    ASSERT_EQ(bytes.size(), 44u + 4u * frames);
    EXPECT_EQ(U32At(bytes, 40), 4u * frames);
    // The first sample and both channels of the last frame. With 1025 frames the last two are
    // samples 2048 and 2049, the whole of the short second step, so a wrong offset there would
    // show.
    for (const int sample : {0, 2 * frames - 2, 2 * frames - 1}) {
      EXPECT_EQ(PcmAt(bytes, sample), std::int16_t(Ramp(sample / 2, sample % 2) * 32767.0f))
          << "sample " << sample;
    }
  }
}

TEST_F(SaveWavTest, TheNoticeCountsUpThenShowsTheNameForTwoSeconds) {
  scene.Frame();
  // 512,000 samples: 250 steps; the notice moves at every fifth, from (8192 × 100 + 4300800) /
  // 512000 = 10 % up by 2 % a time, held at 100 % at the end.
  Save(RampClip(256000), "long take");
  std::vector<std::string> shown{scene.noticeLabel->text};
  int nameFrames = 0;
  // The count of texts bounds the loop should the notice keep changing and never close.
  while (scene.notice->activeOwn() && shown.size() < 1000) {
    scene.Frame();
    if (scene.noticeLabel->text != shown.back()) shown.push_back(scene.noticeLabel->text);
    if (scene.notice->activeOwn() && scene.noticeLabel->text == "long_take") ++nameFrames;
  }
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown.front(), "");
  EXPECT_EQ(shown[1], "10%");
  EXPECT_EQ(shown[2], "12%");
  // The 50 updates compute 8 + 2k %, so the 46th reaches 100 and the last four, 102 to 108, are
  // clamped to the same text and add nothing to shown.
  EXPECT_EQ(shown[shown.size() - 2], "100%");
  EXPECT_EQ(shown.back(), "long_take");
  EXPECT_EQ(shown.size(), 1u + 46u + 1u) << "10 % to 100 % by 2 %: 46 texts";
  EXPECT_NEAR(nameFrames, 120, 1) << "two seconds at 60 frames a second";
}

TEST_F(SaveWavTest, AFileThatCannotBeCreatedShowsWhyAndStoresNothing) {
  scene.Frame();
  // With its folder gone the file cannot be created, so the save fails within Save itself and the
  // notice can be read without running a frame.
  std::filesystem::remove_all(scene.folder.path());
  Save(RampClip(100), "lost");
  EXPECT_EQ(scene.noticeLabel->text,
            "Could not save the recording: No such file or directory. Press record to save it "
            "again");
  EXPECT_EQ(CountLogged(log, engine::LogType::Error, "Could not save the recording"), 1);
  int frames = 0;
  while (scene.notice->activeOwn() && frames < 1000) {
    scene.Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 1) << "the reason stays two seconds";
  EXPECT_FALSE(scene.writer->isSaving());
  EXPECT_FALSE(SettingsStore::HasKey("lostRec"));
  EXPECT_FALSE(SettingsStore::HasKey("nameRec_1"));
  EXPECT_EQ(RecordingsList::numNewRec, 1);
  EXPECT_TRUE(scene.writer->hasUnsaved()) << "the take is kept for another try";
}

// Lets this process write files of at most `bytes`, failing writes past it with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error that the
    // code under test can handle.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops. The hard one stays, since an unprivileged process could not raise
    // it again in the destructor.
    const rlimit limit{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal's old handling returns, so no write can meet the limit
    // with the default action in force.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(SaveWavTest, ASaveThatFailsHalfwayRemovesItsFileAndStoresNothing) {
  scene.Frame();
  {
    // 65,536 bytes, against the 400,044 the file needs: at 4096 bytes a step after the header, the
    // sixteenth step crosses it. The block ends the limit before the checks.
    FileSizeLimit limit(64 * 1024);
    Save(RampClip(100000), "too long");  // 400 KB
    ASSERT_TRUE(scene.FinishSave());
  }
  EXPECT_TRUE(scene.Recordings().empty());
  EXPECT_FALSE(SettingsStore::HasKey("lostRec"));
  EXPECT_FALSE(SettingsStore::HasKey("stateRecord_1"));
  EXPECT_EQ(RecordingsList::numNewRec, 1);
  EXPECT_EQ(CountLogged(log, engine::LogType::Error, "Could not save the recording"), 1);
  EXPECT_EQ(CountLogged(log, engine::LogType::Info, "DONE!!!"), 0);
}

// A full disk or a read-only folder: the take stays in memory with its journal on disk, and
// saving it again once the folder takes files stores it whole under its name.
TEST_F(SaveWavTest, AFailedSaveKeepsTheTakeAndItsJournalForTheNextTry) {
  scene.Frame();
  TakeJournal journal;
  // An error code converts to true on failure, hence the ASSERT_FALSE. The journal starts under
  // another name to show that saving renames it.
  ASSERT_FALSE(journal.Begin(scene.folder / "Record_started.wav", 44100));
  ASSERT_FALSE(journal.Append(std::vector<float>(200, 0.25f)));
  journal.Close();
  {
    FileSizeLimit limit(64 * 1024);
    scene.notice->SetActiveOwn(true);
    scene.writer->Save(RampClip(100000), "full disk", std::move(journal));
    ASSERT_TRUE(scene.FinishSave());
  }
  const std::filesystem::path kept = scene.folder / "full_disk.wav.take.partial";
  EXPECT_TRUE(std::filesystem::exists(kept)) << "the journal follows the recording's name";
  EXPECT_TRUE(scene.writer->hasUnsaved());
  EXPECT_TRUE(scene.Recordings().empty());

  scene.notice->SetActiveOwn(true);
  // The failed file was removed, so the name is free again and gets no _2; the journal already has
  // the matching name and stays where it is until the take is stored.
  scene.writer->SaveAgain();
  ASSERT_TRUE(scene.FinishSave());
  EXPECT_FALSE(scene.writer->hasUnsaved());
  ASSERT_EQ(scene.Recordings().size(), 1u);
  EXPECT_EQ(scene.Recordings()[0], scene.folder / "full_disk.wav");
  EXPECT_EQ(ReadBytes(scene.Recordings()[0]).size(), 44u + 400000u) << "the whole take";
  EXPECT_EQ(SettingsStore::GetString("nameRec_1"), "full_disk");
  EXPECT_FALSE(std::filesystem::exists(kept)) << "stored: the journal goes";
}

TEST_F(SaveWavTest, DisablingTheWriterMidwayRemovesThePartialFile) {
  scene.Frame();
  Save(RampClip(256000), "cut short");
  // Too few frames to finish: the 250 steps give 50 updates, and each waits for a frame of its
  // own.
  scene.Frames(30);
  ASSERT_TRUE(scene.writer->isSaving());
  const auto partial = scene.folder / "cut_short.wav.partial";
  ASSERT_TRUE(std::filesystem::exists(partial));
  EXPECT_TRUE(scene.Recordings().empty()) << "no recording's name before the save completes";
  scene.writer->sceneObject().SetActiveOwn(false);
  EXPECT_FALSE(std::filesystem::exists(partial));
  EXPECT_TRUE(scene.Recordings().empty());
  EXPECT_FALSE(scene.writer->isSaving());
  EXPECT_FALSE(scene.notice->activeOwn());
  EXPECT_FALSE(SettingsStore::HasKey("lostRec"));
}

TEST_F(SaveWavTest, WhatWasPlayedIsSavedBesideTheRecordingAsMusic) {
  scene.Frame();
  scene.notice->SetActiveOwn(true);
  scene.writer->Save(RampClip(4410), "Record 01-02-03_04-05-06", {},
                     {{0.25, MidiMessage::NoteOn(60, 70)}, {0.75, MidiMessage::NoteOff(60)}});
  // The save pauses at position 0 before its first step, so when Save returns neither the WAV nor
  // the music is complete.
  const auto music = scene.folder / "Record_01-02-03_04-05-06.mid";
  // Not before the recording itself is stored.
  EXPECT_FALSE(std::filesystem::exists(music));
  ASSERT_TRUE(scene.FinishSave());
  const std::vector<std::uint8_t> bytes = ReadBytes(music);
  const auto read = ReadSmf(bytes);
  ASSERT_TRUE(read.ok()) << read.error().message;
  ASSERT_EQ(read->tracks.size(), 1u);
  ASSERT_EQ(read->tracks[0].notes.size(), 2u);
  // The file's timing works out at 960 ticks a second: 0.25 s is tick 240 and 0.75 s is tick 720.
  // The note-on and the note-off count as two entries in notes.
  EXPECT_EQ(read->tracks[0].notes[0].tick, 240);
  EXPECT_EQ(read->tracks[0].notes[0].velocity, 70);
  EXPECT_EQ(read->tracks[0].notes[1].tick, 720);
  EXPECT_FALSE(std::filesystem::exists(music.string() + ".partial"));
}

TEST_F(SaveWavTest, MusicThatCannotBeWrittenCostsOnlyTheMusic) {
  const auto music = scene.folder / "Record_01-02-03_04-05-06.mid";
  // A directory that is not empty cannot be replaced by renaming a file onto it, so the partial
  // file is written whole and only the last move fails.
  std::filesystem::create_directories(music / "in the way");
  scene.Frame();
  scene.notice->SetActiveOwn(true);
  scene.writer->Save(RampClip(4410), "Record 01-02-03_04-05-06", {},
                     {{0.0, MidiMessage::NoteOn(60, 70)}});
  ASSERT_TRUE(scene.FinishSave());
  EXPECT_EQ(SettingsStore::GetInt("stateRecord_1"), 1);
  EXPECT_TRUE(std::filesystem::exists(scene.folder / "Record_01-02-03_04-05-06.wav"));
  EXPECT_FALSE(std::filesystem::exists(music.string() + ".partial"));
  EXPECT_EQ(CountLogged(log, engine::LogType::Warning,
                        "What was played in Record_01-02-03_04-05-06 is not kept as music"),
            1);
}

TEST_F(SaveWavTest, ATakeWithNothingPlayedLeavesNoMusicNotEvenAnEarlierOne) {
  const auto music = scene.folder / "Record_01-02-03_04-05-06.mid";
  // A .mid with no WAV beside it does not take the name, so the new recording gets it without a
  // suffix and meets the old music.
  std::ofstream(music) << "an earlier take's";
  scene.Frame();
  Save(RampClip(4410), "Record 01-02-03_04-05-06");
  ASSERT_TRUE(scene.FinishSave());
  EXPECT_TRUE(std::filesystem::exists(scene.folder / "Record_01-02-03_04-05-06.wav"));
  EXPECT_FALSE(std::filesystem::exists(music));
}

}  // namespace
}  // namespace pianino
