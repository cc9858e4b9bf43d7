// The take's crash journal: what it holds while recording, and what a start makes of the
// journals a stopped run left behind.
#include "recording/take_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/testing/audio_fixtures.h"
#include "engine/storage/testing/other_lock_holder.h"
#include "engine/storage/testing/temp_folder.h"
#include "recording/take_recovery.h"
#include "recording/testing/wav_bytes.h"

namespace pianino {
namespace {

using engine::testing::CountLogged;
using engine::testing::LogCapture;
using engine::testing::TempFolder;
using testing::PcmAt;
using testing::ReadBytes;
using testing::U32At;

// Values run from 0 to 0.4975 and repeat every 200 samples, so they stay within full scale, and a
// shorter ramp is a prefix of a longer one.
std::vector<float> Ramp(int samples) {
  std::vector<float> ramp;
  for (int i = 0; i < samples; ++i) ramp.push_back(float(i % 200) / 400.0f);
  return ramp;
}

// Append mode keeps the journal's content and adds the bytes behind it, as a write cut short
// would.
void AppendBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// GoogleTest builds a new fixture for each test, so no journal or log entry carries over from one
// test to the next.
class TakeJournalTest : public ::testing::Test {
 protected:
  // A journal of `samples` ramp samples for `name`.wav at 48 kHz, left as a kill leaves it.
  std::filesystem::path Killed(const std::string& name, int samples) {
    // Neither Close nor Remove is called: the destructor closes the file and leaves it on disk.
    // The path is copied out before that happens.
    TakeJournal journal;
    EXPECT_FALSE(journal.Begin(folder / (name + ".wav"), 48000));
    const std::vector<float> ramp = Ramp(samples);
    // In two appends, as the recorder writes a few times a second.
    EXPECT_FALSE(journal.Append(std::span(ramp).first(samples / 2)));
    // An odd count puts the extra sample here: 96001 samples are split into 48000 and 48001.
    EXPECT_FALSE(journal.Append(std::span(ramp).subspan(samples / 2)));
    return journal.path();
  }

  LogCapture log;
  TempFolder folder;
};

TEST_F(TakeJournalTest, EachAppendIsInTheFileAtOnceInTheRecordingsLayout) {
  TakeJournal journal;
  ASSERT_FALSE(journal.Begin(folder / "Record_a.wav", 44100));
  EXPECT_EQ(journal.path(), folder / "Record_a.wav.take.partial");
  const std::vector<float> ramp = Ramp(1000);
  ASSERT_FALSE(journal.Append(ramp));
  // Read while it is still open, as a kill would leave it.
  const std::vector<std::uint8_t> bytes = ReadBytes(journal.path());
  // A 44-byte header and 1000 samples of 2 bytes each.
  ASSERT_EQ(bytes.size(), 44u + 2000u);
  // Offset 24 of a WAV header holds the sample rate.
  EXPECT_EQ(U32At(bytes, 24), 44100u);
  for (int i : {0, 1, 399, 999}) {
    SCOPED_TRACE(i);
    // The cast cuts toward zero: sample 1 is 0.0025, and 0.0025 * 32767 = 81.9 is stored as 81.
    EXPECT_EQ(PcmAt(bytes, i), static_cast<std::int16_t>(ramp[i] * 32767.0f));
  }
}

TEST_F(TakeJournalTest, AKilledTakeBecomesItsRecordingWithTheLengthWritten) {
  const std::filesystem::path journal = Killed("Record_01-02-03_04-05-06", 96001);
  // The sound is now 96001 * 2 + 1 = 192003 bytes, which is 48000 frames of 4 bytes with 3 bytes
  // over.
  AppendBytes(journal, "\x01");  // half a sample: the kill came in the middle of an append
  const std::vector<RecoveredTake> recovered = RecoverTakeJournals(folder.path());

  ASSERT_EQ(recovered.size(), 1u);
  const std::filesystem::path wav = folder / "Record_01-02-03_04-05-06.wav";
  EXPECT_EQ(recovered[0].wav, wav);
  EXPECT_FLOAT_EQ(recovered[0].seconds, 1.0f) << "48,000 whole frames at 48 kHz";
  EXPECT_FALSE(std::filesystem::exists(journal));
  const std::optional<WavStream::Complete> complete = WavStream::ReadComplete(wav);
  ASSERT_TRUE(complete) << "sizes in the header match the file";
  EXPECT_EQ(complete->sampleRate, 48000);
  const std::vector<std::uint8_t> bytes = ReadBytes(wav);
  EXPECT_EQ(bytes.size(), 44u + 4u * 48000u) << "the odd sample and the half one are dropped";
  // Sample 95999 is the last one kept, the right channel of the last whole frame. Checking it
  // shows that the cut took nothing from the sound before it.
  EXPECT_EQ(PcmAt(bytes, 95999), static_cast<std::int16_t>(Ramp(96000)[95999] * 32767.0f));
  EXPECT_EQ(CountLogged(log, engine::LogType::Info, "Recovered the take"), 1);
}

// Each case fails for one reason: too few bytes for the header, no whole frame after it, or a
// header that is not in the recordings' layout.
TEST_F(TakeJournalTest, AJournalWithoutATakeIsRemovedAndRecoversNothing) {
  struct Case {
    const char* name;
    std::string bytes;  // the journal's whole content
  };
  const WavStream::Header header = WavStream::MakeHeader(0, 44100);
  // Built from iterators, since the header contains zero bytes that would end a C string early.
  const std::string ours(header.begin(), header.end());
  std::string otherRate = ours;
  // 44100 Hz in 16-bit stereo makes 176400 bytes a second, whose lowest byte is 16; clearing it
  // gives 176384.
  otherRate[28] = 0;  // a byte rate that does not go with the sample rate
  std::string mono = ours;
  // Offset 22 holds the channel count. This case and the byte rate one carry a whole frame of
  // sound, so only the header can be the reason for their removal.
  mono[22] = 1;
  const Case cases[] = {
      {"empty", ""},
      {"cut in its header", ours.substr(0, 20)},
      {"header only", ours},
      {"less than a frame", ours + "\x01\x02\x03"},
      {"byte rate", otherRate + "\x01\x02\x03\x04"},
      {"mono", mono + "\x01\x02\x03\x04"},
      {"text", std::string(60, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case can use the same name because the previous journal has been checked to be gone.
    const std::filesystem::path journal = folder / "Record_x.wav.take.partial";
    std::ofstream(journal, std::ios::binary) << c.bytes;
    EXPECT_TRUE(RecoverTakeJournals(folder.path()).empty());
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_FALSE(std::filesystem::exists(folder / "Record_x.wav"));
  }
}

// Holds both files, as when a run stops after the recording is complete but before its journal is
// removed. The complete recording decides, and the byte comparison shows it was not written again.
TEST_F(TakeJournalTest, AJournalWhoseSaveGotThroughIsRemovedAndTheRecordingKept) {
  const std::filesystem::path journal = Killed("Record_saved", 400);
  WavStream stream;
  ASSERT_FALSE(stream.Create(folder / "Record_saved.wav", 48000));
  ASSERT_FALSE(stream.WriteHeader(0));
  ASSERT_FALSE(stream.ConvertAndWrite(Ramp(400)));
  ASSERT_FALSE(stream.Finish());
  const std::vector<std::uint8_t> saved = ReadBytes(folder / "Record_saved.wav");

  EXPECT_TRUE(RecoverTakeJournals(folder.path()).empty());
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_EQ(ReadBytes(folder / "Record_saved.wav"), saved);
}

// The file in the way is not a complete WAV, so it does not count as this take's save, yet its
// name is occupied. The take must go elsewhere without replacing it.
TEST_F(TakeJournalTest, ATakeWhoseNameIsTakenGetsTheNextFreeOne) {
  std::ofstream(folder / "Record_b.wav") << "not a recording of ours";
  Killed("Record_b", 400);
  const std::vector<RecoveredTake> recovered = RecoverTakeJournals(folder.path());
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_EQ(recovered[0].wav, folder / "Record_b_2.wav");
  EXPECT_EQ(ReadBytes(folder / "Record_b.wav").size(), 23u) << "the other file is left alone";
}

// Walks through the end of a take that was saved under another name than it started with: close,
// rename, hand over, remove.
TEST_F(TakeJournalTest, FollowingTheSavedNameAndRemovingLeaveNothing) {
  TakeJournal journal;
  ASSERT_FALSE(journal.Begin(folder / "Record_start.wav", 48000));
  ASSERT_FALSE(journal.Append(Ramp(8)));
  journal.Close();
  ASSERT_FALSE(journal.Follow(folder / "Record_stop.wav"));
  EXPECT_EQ(journal.path(), folder / "Record_stop.wav.take.partial");
  EXPECT_TRUE(std::filesystem::exists(journal.path()));
  EXPECT_FALSE(std::filesystem::exists(folder / "Record_start.wav.take.partial"));
  TakeJournal taken = std::move(journal);
  EXPECT_TRUE(journal.path().empty()) << "the journal left behind names no file";
  // Removing through the new owner must delete the renamed file, so the empty folder below proves
  // that the move carried the path along.
  taken.Remove();
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// Runs the same call twice, with the lock held elsewhere and then released, so the lock alone
// makes the difference.
TEST_F(TakeJournalTest, AStartLeavesAnotherInstancesTakeAndSaveInProgressAlone) {
  const std::filesystem::path journal = Killed("Record_other", 400);
  // This name ends in ".wav.partial", not ".take.partial", so the journal scan passes over it and
  // the clearing of stale saves has to remove it.
  const std::filesystem::path saving = folder / "Record_saving.wav.partial";
  std::ofstream(saving) << "a save in progress";
  engine::testing::OtherLockHolder other(folder.path());
  ASSERT_TRUE(other.held());
  RecoverInterruptedTakes(folder.path());
  EXPECT_TRUE(std::filesystem::exists(journal));
  EXPECT_TRUE(std::filesystem::exists(saving));
  EXPECT_FALSE(std::filesystem::exists(folder / "Record_other.wav"));
  EXPECT_EQ(CountLogged(log, engine::LogType::Warning, "Another running instance"), 1);

  // Once the other has ended, they were left by a run that stopped.
  other.Kill();
  RecoverInterruptedTakes(folder.path());
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_FALSE(std::filesystem::exists(saving));
  EXPECT_TRUE(WavStream::ReadComplete(folder / "Record_other.wav"));
}

}  // namespace
}  // namespace pianino
