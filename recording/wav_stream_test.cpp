/*
 * Runs WavStream on real files in temporary folders and checks the exact bytes, how libsndfile
 * reads them, and which files remain after each way a save can end. Most saves follow the full
 * sequence of Create, a zero-length header, samples and Finish; others stop early on purpose. The
 * stream's calls return error codes that convert to false on success, which is why they sit in
 * ASSERT_FALSE.
 */
#include "recording/wav_stream.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/storage/testing/temp_folder.h"
#include "recording/testing/wav_bytes.h"

namespace pianino {
namespace {

using testing::ReadBytes;

// Each case pairs a sample with its two stored bytes, low byte first. For example, -16383 is
// 0xC001 in two's complement and is expected as 01 C0.
TEST(WavStreamTest, SamplesBecomeLittleEndianPcmTruncatedTowardZero) {
  struct Case {
    float sample;
    std::uint8_t low, high;
  };
  const Case cases[] = {
      {0.5f, 0xFF, 0x3F},       // 16383.5 → 16383
      {-0.5f, 0x01, 0xC0},      // −16383.5 → −16383
      {0.0f, 0x00, 0x00},       //
      {-0.00002f, 0x00, 0x00},  // −0.66 → 0, not −1
      {0.99f, 0xB7, 0x7E},      // 32439.33 → 32439
      {-0.99f, 0x49, 0x81},     // → −32439
      {1.0f, 0xFF, 0x7F},       // 32767
      {-1.0f, 0x01, 0x80},      // −32767, never −32768
      {2.0f, 0xFF, 0x7F},       // beyond full scale: held at it
      {std::numeric_limits<float>::quiet_NaN(), 0x00, 0x00},
  };
  engine::testing::TempFolder folder;
  const auto path = folder / "samples.wav";
  {
    WavStream stream;
    ASSERT_FALSE(stream.Create(path, 44100));
    ASSERT_FALSE(stream.WriteHeader(0));
    std::vector<float> samples;
    for (const Case& c : cases) samples.push_back(c.sample);
    ASSERT_FALSE(stream.ConvertAndWrite(samples));
    ASSERT_FALSE(stream.Finish());
  }
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  // Ten samples of two bytes after the header make 64 bytes. Checking the size first keeps the
  // indexing below within the vector.
  ASSERT_EQ(bytes.size(), WavStream::kHeaderBytes + 2 * std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].sample);
    EXPECT_EQ(bytes[44 + 2 * i], cases[i].low);
    EXPECT_EQ(bytes[44 + 2 * i + 1], cases[i].high);
  }
}

TEST(WavStreamTest, FinishedFileOpensWithLibsndfileAsWritten) {
  constexpr int kFrames = 3000;  // 6000 samples: several steps of 2048 in one call
  std::vector<float> samples;
  // The 0.9 amplitude stays below full scale, so no sample is clamped and each can be compared
  // with its source.
  for (int i = 0; i < 2 * kFrames; ++i) samples.push_back(std::sin(0.01f * i) * 0.9f);
  engine::testing::TempFolder folder;
  const auto path = folder / "sine.wav";
  {
    WavStream stream;
    ASSERT_FALSE(stream.Create(path, 22050));
    ASSERT_FALSE(stream.WriteHeader(0));
    ASSERT_FALSE(stream.ConvertAndWrite(samples));
    ASSERT_FALSE(stream.Finish());
  }
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  EXPECT_EQ(info.frames, kFrames);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.samplerate, 22050);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  std::vector<float> read(samples.size());
  EXPECT_EQ(sf_read_float(file, read.data(), static_cast<sf_count_t>(read.size())),
            static_cast<sf_count_t>(read.size()));
  sf_close(file);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The writer scales by 32767 and truncates, while libsndfile divides by 32768. At 0.9 these
    // add up to at most about 1.9/32768, just inside the tolerance of 2/32768.
    ASSERT_NEAR(read[i], samples[i], 1.0 / 16384) << "sample " << i;
  }
}

TEST(WavStreamTest, AnExistingFileIsNeverReplaced) {
  engine::testing::TempFolder folder;
  const auto path = folder.Write("earlier.wav", "an earlier recording");
  WavStream stream;
  // The refusal comes before anything is opened, so the stream stays closed and the earlier
  // content must read back unchanged.
  EXPECT_EQ(stream.Create(path, 44100), std::errc::file_exists);
  EXPECT_FALSE(stream.isOpen());
  std::ifstream kept(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "an earlier recording");
}

TEST(WavStreamTest, AnUnfinishedFileIsRemoved) {
  engine::testing::TempFolder folder;
  const std::vector<float> samples(5000, 0.25f);
  const auto discarded = folder / "discarded.wav";
  const auto dropped = folder / "dropped.wav";
  WavStream stream;
  ASSERT_FALSE(stream.Create(discarded, 44100));
  // No header is written first, so the samples start at offset 0. That does not matter here
  // because neither file is ever finished.
  ASSERT_FALSE(stream.ConvertAndWrite(samples));
  stream.Discard();
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  {
    WavStream abandoned;
    ASSERT_FALSE(abandoned.Create(dropped, 44100));
    ASSERT_FALSE(abandoned.ConvertAndWrite(samples));
    // Seeing the partial file before the scope closes shows that the destructor is what removes
    // it, not an earlier call.
    ASSERT_TRUE(std::filesystem::exists(folder / "dropped.wav.partial"));
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A kill at any moment leaves either no file under the recording's name or the complete one.
TEST(WavStreamTest, TheFinalNameHoldsOnlyACompleteFile) {
  engine::testing::TempFolder folder;
  const auto path = folder / "Record_1.wav";
  const auto partial = folder / "Record_1.wav.partial";
  WavStream stream;
  ASSERT_FALSE(stream.Create(path, 48000));
  ASSERT_FALSE(stream.WriteHeader(0));
  // 9600 interleaved samples are 4800 stereo frames, which at 48000 Hz gives the 0.1 s expected at
  // the end.
  ASSERT_FALSE(stream.ConvertAndWrite(std::vector<float>(9600, 0.1f)));
  EXPECT_FALSE(std::filesystem::exists(path));
  // However much of the data has been flushed by now, the header's wrapped sizes cannot match the
  // length on disk, so the partial file is not taken for a complete one.
  EXPECT_FALSE(WavStream::ReadComplete(partial)) << "its sizes are the placeholder's";
  ASSERT_FALSE(stream.Finish());
  EXPECT_FALSE(std::filesystem::exists(partial));
  const std::optional<WavStream::Complete> complete = WavStream::ReadComplete(path);
  ASSERT_TRUE(complete);
  EXPECT_EQ(complete->sampleRate, 48000);
  EXPECT_FLOAT_EQ(complete->seconds, 0.1f);
}

TEST(WavStreamTest, StalePartialsAreRemovedAndNothingElse) {
  engine::testing::TempFolder folder;
  // Only the last extension counts, so this name matches although it also contains ".wav", while
  // the other two must survive.
  folder.Write("Record_1.wav.partial", "cut");
  folder.Write("Record_2.wav", "kept");
  folder.Write("notes.txt", "kept");
  const std::vector<std::filesystem::path> removed = WavStream::RemoveStalePartials(folder.path());
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].filename(), "Record_1.wav.partial");
  EXPECT_TRUE(std::filesystem::exists(folder / "Record_2.wav"));
  EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
}

}  // namespace
}  // namespace pianino
