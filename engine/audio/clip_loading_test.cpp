/*
 * Checks clip decoding end to end: libsndfile writes small files into a temporary folder, the
 * loaders decode them from the path or from bytes, and the clip or error is compared with what was
 * written. Tones is the shared reference signal, produced once for writing and again for
 * comparing, so it has to be deterministic. Broken inputs are made by editing the bytes of good
 * files. The last test measures page faults instead of samples and depends on process-wide heap
 * settings.
 */
#include "engine/audio/clip_loading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/testing/audio_fixtures.h"
#include "engine/storage/testing/temp_folder.h"

namespace engine {
namespace {

using testing::CountLogged;
using testing::LogCapture;
using testing::TempFolder;

// Shared by the writer and the checks, so a clip that lost or gained frames shows; at 48 kHz it is
// 0.05 s of sound.
constexpr int kFrames = 2400;

// A different tone on each channel, smooth enough for a lossy encoder to keep.
std::vector<float> Tones(int channels) {
  std::vector<float> samples;
  for (int f = 0; f < kFrames; ++f) {
    for (int c = 0; c < channels; ++c) {
      // Channel 0 advances 0.05 radians a frame and channel 1 0.08, so swapped or merged channels
      // would not match. The peak of 0.5 leaves headroom, so no encoding has to clip.
      samples.push_back(0.5f * static_cast<float>(std::sin(f * (0.05 + 0.03 * c))));
    }
  }
  return samples;
}

// Returns void because ASSERT_ macros need it; a failed one leaves only this helper, not the
// calling test.
void WriteAudio(const std::filesystem::path& path, int format, int channels, int rate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  const std::vector<float> samples = Tones(channels);
  // Floats go in whatever the target format is; libsndfile converts them, which is why the
  // comparisons need a tolerance per format.
  ASSERT_EQ(sf_writef_float(file, samples.data(), kFrames), kFrames);
  // Closing completes the file, so it has to come before anything reads it back.
  sf_close(file);
}

std::vector<std::byte> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

struct Format {
  const char* file;
  int format;
  int channels;
  int rate;
  float tolerance;  // what the encoding may change
};

// The order matters: the unknown-length test takes the FLAC row by index 2. The 16-bit rows allow
// two integer steps of error, float WAV allows none, and Vorbis, being lossy, gets far more. The
// '#' in the first name checks that it survives into the clip's name.
const Format kFormats[] = {
    {"c#2.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000, 2.0f / 32768},
    {"mono.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 22050, 0.0f},
    {"note.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100, 2.0f / 32768},
    {"note.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 48000, 0.05f},
};

void ExpectHoldsTheTones(const AudioClip& clip, const Format& format) {
  EXPECT_EQ(clip.channels(), format.channels);
  EXPECT_EQ(clip.frequency(), format.rate);
  // Fatal, unlike the two checks above, because the buffer below is sized from kFrames and the
  // comparison means nothing for another length.
  ASSERT_EQ(clip.samples(), kFrames);
  std::vector<float> samples(static_cast<std::size_t>(kFrames) * format.channels);
  ASSERT_TRUE(clip.GetData(samples, 0));
  const std::vector<float> expected = Tones(format.channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The small addition leaves room for float rounding, even where the format's own tolerance is
    // zero.
    ASSERT_NEAR(samples[i], expected[i], format.tolerance + 1e-6f) << "sample " << i;
  }
}

TEST(ClipLoadingTest, DecodesEachFormatFromAFileAndFromBytes) {
  TempFolder folder;
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.file);
    const auto path = folder / format.file;
    WriteAudio(path, format.format, format.channels, format.rate);

    ClipResult fromFile = LoadAudioClip(path);
    ASSERT_TRUE(fromFile) << fromFile.error().message;
    // A file's clip takes the stem, while one decoded from bytes keeps the whole given name,
    // slashes included.
    EXPECT_EQ((*fromFile)->name(), path.stem().string());
    ExpectHoldsTheTones(**fromFile, format);

    ClipResult fromBytes = DecodeAudioClip("Notes/classic/c2", ReadBytes(path));
    ASSERT_TRUE(fromBytes) << fromBytes.error().message;
    EXPECT_EQ((*fromBytes)->name(), "Notes/classic/c2");
    ExpectHoldsTheTones(**fromBytes, format);
  }
}

// Whatever the container, a 16-bit file keeps its integers and reads back, bit for bit, as the
// floats libsndfile itself gives for it; deeper or float files stay float.
TEST(ClipLoadingTest, SixteenBitFilesStay16BitAndReadAsLibsndfileFloats) {
  struct Case {
    const char* file;
    int format;
    bool keeps16Bit;
  };
  // The three containers share one sample encoding, so the choice must follow the format's subtype
  // and not the file type. The 24-bit and float rows cover the other branch.
  const Case cases[] = {
      {"note.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
      {"note.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, true},
      {"note.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
      {"deep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, false},
      {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, false},
  };
  // Both extremes, the steps around zero, and a sweep across the range.
  std::vector<std::int16_t> written = {-32768, 32767, -1, 0, 1};
  // Together with the five values above this makes 4800 samples, 2400 stereo frames. The products
  // reach 4794 * 27 = 129438, so the cast wraps them around and the sweep crosses the 16-bit range
  // nearly twice.
  for (int i = 0; i < 2 * kFrames - 5; ++i) written.push_back(static_cast<std::int16_t>(i * 27));
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = folder / c.file;
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = c.format;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    ASSERT_EQ(sf_writef_short(out, written.data(), kFrames), kFrames);
    sf_close(out);
    std::vector<float> expected(written.size());
    // The reference comes from libsndfile's own float reading of the same file, not from the
    // integers written, so the test pins agreement with the library.
    SNDFILE* in = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(sf_readf_float(in, expected.data(), kFrames), kFrames);
    sf_close(in);

    const ClipResult clip = LoadAudioClip(path);
    ASSERT_TRUE(clip) << clip.error().message;
    EXPECT_EQ((*clip)->data()->is16Bit(), c.keeps16Bit);
    std::vector<float> read(written.size());
    ASSERT_TRUE((*clip)->GetData(read, 0));
    for (std::size_t i = 0; i < read.size(); ++i) {
      // Comparing bit patterns is stricter than ==, which would let -0.0 pass for 0.0.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(read[i]), std::bit_cast<std::uint32_t>(expected[i]))
          << "sample " << i << ": " << read[i] << " against " << expected[i];
    }
  }
}

// A FLAC written as a stream, before its length was known: the stream info says 0 samples, which
// libsndfile reports as the largest count.
std::vector<std::byte> FlacOfUnknownLength(const std::filesystem::path& scratch) {
  WriteAudio(scratch, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100);
  std::vector<std::byte> bytes = ReadBytes(scratch);
  // "fLaC", the block header, then STREAMINFO: the 36-bit total ends its 18th byte.
  constexpr std::size_t kTotalSamples = 4 + 4 + 13;
  // The total's top four bits share this byte with the end of the bits-per-sample field, so only
  // the low half is cleared. The four bytes after it hold the other 32 bits of the total.
  bytes[kTotalSamples] &= std::byte{0xF0};
  for (std::size_t i = kTotalSamples + 1; i < kTotalSamples + 5; ++i) bytes[i] = std::byte{0};
  return bytes;
}

TEST(ClipLoadingTest, AFlacOfUnknownLengthIsReadToItsEnd) {
  TempFolder folder;
  const std::vector<std::byte> bytes = FlacOfUnknownLength(folder / "scratch.flac");
  const auto path = folder / "stream.flac";
  WriteBytes(path, bytes);
  SF_INFO info{};
  SNDFILE* probe = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(probe, nullptr);
  sf_close(probe);
  // Guards the fixture: had libsndfile reported a real length, the loads below would pass without
  // touching the unknown-length path.
  ASSERT_EQ(info.frames, SF_COUNT_MAX) << "the fixture must be a stream of unknown length";

  const Format flac = kFormats[2];
  // Both entry points are tried, since one reads through libsndfile's file access and the other
  // through the memory reader.
  for (ClipResult clip : {LoadAudioClip(path), DecodeAudioClip("stream", bytes)}) {
    ASSERT_TRUE(clip) << clip.error().message;
    ExpectHoldsTheTones(**clip, flac);
  }
  // In a bank it is decoded on a worker thread, where a failure used to end the process.
  const std::vector<std::filesystem::path> bank = {path, path, path};
  for (const ClipResult& clip : LoadAudioClips(bank)) ASSERT_TRUE(clip) << clip.error().message;
}

TEST(ClipLoadingTest, AClipPastTheSizeLimitIsRefusedBeforeItIsRead) {
  TempFolder folder;
  const auto path = folder / "huge.wav";
  // Written only to get a valid header; the sizes in it are replaced below.
  WriteAudio(path, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000);
  // 8-bit mono, one sample a byte; the file is sparse, so the disk holds almost nothing.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(kMaxClipSamples) + 2;
  // Keeps the 44 header bytes and patches two little-endian sizes: the RIFF size at offset 4,
  // which counts everything after its own field (36 header bytes plus the data), and the data
  // chunk's size at offset 40.
  std::vector<std::byte> header = ReadBytes(path);
  header.resize(44);
  for (int i = 0; i < 4; ++i) {
    header[4 + i] = std::byte((dataBytes + 36) >> (8 * i));
    header[40 + i] = std::byte(dataBytes >> (8 * i));
  }
  WriteBytes(path, header);
  // Grows the file to the declared size, so the refusal comes from the clip limit and not from
  // missing data. In mono the limit is 2^28 frames, and this file declares two more.
  std::filesystem::resize_file(path, 44 + std::uintmax_t(dataBytes));

  LogCapture log;
  const ClipResult clip = LoadAudioClip(path);
  ASSERT_FALSE(clip);
  EXPECT_EQ(clip.error().category, Error::Category::Format);
  EXPECT_THAT(clip.error().message, ::testing::HasSubstr("a clip may hold"));
  EXPECT_EQ(CountLogged(log, LogType::Error, "audio"), 0) << "the caller logs";
  // What a caller that reads files itself asks first.
  const std::optional<Error> refused = CheckClipSize(path);
  ASSERT_TRUE(refused.has_value());
  // Both calls reach the same header check with the same path, so the texts must be identical.
  EXPECT_EQ(refused->message, clip.error().message);
}

TEST(ClipLoadingTest, ASizeCheckPassesAGoodFileAndLeavesOneThatDoesNotOpenToTheReading) {
  TempFolder folder;
  WriteAudio(folder / "good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000);
  folder.Write("words.wav", "not audio");
  // None of the three is a size problem: the first is within the limit, and the other two do not
  // open, which CheckClipSize reports as nothing so that the real load gives the error.
  for (const char* name : {"good.wav", "words.wav", "absent.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CheckClipSize(folder / name), std::nullopt);
  }
}

TEST(ClipLoadingTest, ATruncatedFileSaysHowMuchIsMissing) {
  TempFolder folder;
  WriteAudio(folder / "good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000);
  std::vector<std::byte> bytes = ReadBytes(folder / "good.wav");
  // Everything after the 44-byte header is samples: 2400 stereo frames of 16 bits make 9600 bytes,
  // so the cut below keeps 4800 and leaves 4800 missing.
  const std::size_t dataBytes = bytes.size() - 44;
  bytes.resize(44 + dataBytes / 2);
  const ClipResult clip = DecodeAudioClip("cut.wav", bytes);
  ASSERT_FALSE(clip);
  // libsndfile's own text is added only when it has an error set; reading a cut WAV may set none.
  EXPECT_THAT(clip.error().message, ::testing::Not(::testing::HasSubstr("No Error")));
  EXPECT_THAT(
      clip.error().message,
      ::testing::HasSubstr("the file is truncated: its data chunk declares " +
                           std::to_string(dataBytes) + " bytes of samples and " +
                           std::to_string(dataBytes - dataBytes / 2) + " of them are missing"));
}

TEST(ClipLoadingTest, BadInputGivesNoClipAndAnErrorNamingIt) {
  TempFolder folder;
  WriteAudio(folder / "good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000);
  const std::vector<std::byte> good = ReadBytes(folder / "good.wav");
  const std::string text = "just some words, not audio at all; not even close to a header";
  struct Case {
    const char* name;
    std::vector<std::byte> bytes;
  };
  // Four ways to fail: no recognisable header, no bytes at all, samples cut off midway, and a
  // header that promises samples with none behind it. All must come out as Format errors, since in
  // each case the file itself exists.
  const Case cases[] = {
      {"text.wav",
       {reinterpret_cast<const std::byte*>(text.data()),
        reinterpret_cast<const std::byte*>(text.data() + text.size())}},
      {"empty.wav", {}},
      {"truncated.wav",
       {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}},
      {"header-only.wav", {good.begin(), good.begin() + 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder / c.name;
    WriteBytes(path, c.bytes);
    LogCapture log;
    const ClipResult fromFile = LoadAudioClip(path);
    const ClipResult fromBytes = DecodeAudioClip(c.name, c.bytes);
    ASSERT_FALSE(fromFile);
    ASSERT_FALSE(fromBytes);
    EXPECT_EQ(fromFile.error().category, Error::Category::Format);
    EXPECT_THAT(fromFile.error().message, ::testing::HasSubstr(path.string()));
    // Decoding from bytes has no path to report, so the message must carry the name passed in.
    EXPECT_THAT(fromBytes.error().message, ::testing::HasSubstr(std::string("audio ") + c.name));
    EXPECT_EQ(CountLogged(log, LogType::Error, "audio"), 0) << "the caller logs";
  }
}

TEST(ClipLoadingTest, AMissingFileGivesNoClipAndAnErrorNamingIt) {
  TempFolder folder;
  const ClipResult clip = LoadAudioClip(folder / "absent.wav");
  ASSERT_FALSE(clip);
  // Absence is found before libsndfile is asked to open anything, which is what separates Io from
  // the Format errors above.
  EXPECT_EQ(clip.error().category, Error::Category::Io);
  EXPECT_THAT(clip.error().message, ::testing::HasSubstr((folder / "absent.wav").string()));
}

TEST(ClipLoadingTest, ABankKeepsEachClipInItsSlot) {
  TempFolder folder;
  std::vector<std::filesystem::path> paths;
  for (int i = 0; i < 12; ++i) {
    paths.push_back(folder / ("n" + std::to_string(i) + ".wav"));
    // Every third slot is missing; the others differ in rate so a mix-up shows.
    if (i % 3 != 1) WriteAudio(paths.back(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000 + 1000 * i);
  }
  const auto clips = LoadAudioClips(paths);
  // Fatal, because the loop below indexes clips by slot.
  ASSERT_EQ(clips.size(), paths.size());
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // Slots 1, 4, 7 and 10 have no file. Their errors must name their own paths, and the slots
    // around them must still decode.
    if (i % 3 == 1) {
      ASSERT_FALSE(clips[i]);
      EXPECT_THAT(clips[i].error().message, ::testing::HasSubstr(paths[i].string()));
    } else {
      ASSERT_TRUE(clips[i]) << clips[i].error().message;
      // The rate identifies the file: slot 0 has 8000, slot 2 has 10000 and slot 11 has 19000,
      // whichever thread decoded it.
      EXPECT_EQ((*clips[i])->frequency(), 8000 + 1000 * i);
      EXPECT_EQ((*clips[i])->name(), "n" + std::to_string(i));
    }
  }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces its sanitizers with these macros, Clang through __has_feature. That test sits in a
// nested #if because a compiler without __has_feature could not parse the call.
constexpr bool kSanitizedHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitizedHeap = true;
#else
constexpr bool kSanitizedHeap = false;
#endif
#else
constexpr bool kSanitizedHeap = false;
#endif

// Counts only the calling thread, so faults on other threads do not disturb the measurement; the
// decoding measured has to run on this thread too.
long PageFaultsOfThisThread() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  // Minor faults are served without disk access, major ones need it; fresh heap pages normally
  // show up as minor.
  return usage.ru_minflt + usage.ru_majflt;
}

// An effect switch frees one bank and decodes the next: the second bank is written into the
// pages the first one had, not into fresh ones faulted in page by page.
TEST(ClipLoadingTest, ABankDecodedAfterAnotherReusesItsMemory) {
  if (kSanitizedHeap) {
    GTEST_SKIP() << "a sanitizer's allocator keeps a heap of its own, which glibc's settings miss";
  }
  // Has to precede the first bank, so that the memory those clips free is already kept.
  RetainFreedClipMemory();
  TempFolder folder;
  constexpr int kClips = 8, kClipFrames = 200000;  // 800 KB of 16-bit stereo each
  std::vector<std::filesystem::path> paths;
  const std::vector<std::int16_t> ramp(2 * kClipFrames, 1234);
  for (int i = 0; i < kClips; ++i) {
    paths.push_back(folder / ("n" + std::to_string(i) + ".wav"));
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(paths.back().c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    ASSERT_EQ(sf_writef_short(file, ramp.data(), kClipFrames), kClipFrames);
    sf_close(file);
  }
  const auto decodeBank = [&] {
    std::vector<ClipResult> bank;
    // Loads one by one on this thread; LoadAudioClips could move work to threads the fault counter
    // does not see.
    for (const auto& path : paths) bank.push_back(LoadAudioClip(path));
    // The bank is destroyed when the lambda returns, which frees its clips before the next call
    // decodes, as an effect switch does.
    for (const ClipResult& clip : bank) ASSERT_TRUE(clip) << clip.error().message;
  };
  // The first switch may still find the heap laid out by what came before the banks.
  decodeBank();
  decodeBank();
  const long before = PageFaultsOfThisThread();
  decodeBank();
  // Eight clips of 200000 stereo 16-bit frames take 6400000 bytes, or 1562 whole pages of 4096.
  // The limit is therefore 156 faults, which leaves room for incidental ones but not for a bank
  // written into fresh pages.
  const long pages = kClips * kClipFrames * 2 * 2 / 4096;
  EXPECT_LT(PageFaultsOfThisThread() - before, pages / 10) << "of " << pages << " pages";
}

}  // namespace
}  // namespace engine
