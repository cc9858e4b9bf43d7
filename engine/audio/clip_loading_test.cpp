#include "engine/audio/clip_loading.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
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

constexpr int kFrames = 2400;

// A different tone on each channel, smooth enough for a lossy encoder to keep.
std::vector<float> Tones(int channels) {
  std::vector<float> samples;
  for (int f = 0; f < kFrames; ++f) {
    for (int c = 0; c < channels; ++c) {
      samples.push_back(0.5f * static_cast<float>(std::sin(f * (0.05 + 0.03 * c))));
    }
  }
  return samples;
}

void WriteAudio(const std::filesystem::path& path, int format, int channels, int rate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  const std::vector<float> samples = Tones(channels);
  ASSERT_EQ(sf_writef_float(file, samples.data(), kFrames), kFrames);
  sf_close(file);
}

std::vector<std::byte> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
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

const Format kFormats[] = {
    {"c#2.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000, 2.0f / 32768},
    {"mono.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 22050, 0.0f},
    {"note.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100, 2.0f / 32768},
    {"note.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 48000, 0.05f},
};

void ExpectHoldsTheTones(const AudioClip& clip, const Format& format) {
  EXPECT_EQ(clip.channels(), format.channels);
  EXPECT_EQ(clip.frequency(), format.rate);
  ASSERT_EQ(clip.samples(), kFrames);
  std::vector<float> samples(static_cast<std::size_t>(kFrames) * format.channels);
  ASSERT_TRUE(clip.GetData(samples, 0));
  const std::vector<float> expected = Tones(format.channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    ASSERT_NEAR(samples[i], expected[i], format.tolerance + 1e-6f) << "sample " << i;
  }
}

TEST(ClipLoadingTest, DecodesEachFormatFromAFileAndFromBytes) {
  TempFolder folder;
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.file);
    const auto path = folder / format.file;
    WriteAudio(path, format.format, format.channels, format.rate);

    auto fromFile = LoadAudioClip(path);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->name(), path.stem().string());
    ExpectHoldsTheTones(*fromFile, format);

    auto fromBytes = DecodeAudioClip("Notes/classic/c2", ReadBytes(path));
    ASSERT_NE(fromBytes, nullptr);
    EXPECT_EQ(fromBytes->name(), "Notes/classic/c2");
    ExpectHoldsTheTones(*fromBytes, format);
  }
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
    EXPECT_EQ(LoadAudioClip(path), nullptr);
    EXPECT_EQ(DecodeAudioClip(c.name, c.bytes), nullptr);
    EXPECT_EQ(CountLogged(log, LogType::Error, path.string()), 1);
    EXPECT_EQ(CountLogged(log, LogType::Error, std::string("audio ") + c.name), 1);
  }
}

TEST(ClipLoadingTest, AMissingFileGivesNoClipAndAnErrorNamingIt) {
  TempFolder folder;
  LogCapture log;
  EXPECT_EQ(LoadAudioClip(folder / "absent.wav"), nullptr);
  EXPECT_EQ(CountLogged(log, LogType::Error, (folder / "absent.wav").string()), 1);
}

TEST(ClipLoadingTest, ABankKeepsEachClipInItsSlot) {
  TempFolder folder;
  std::vector<std::filesystem::path> paths;
  for (int i = 0; i < 12; ++i) {
    paths.push_back(folder / ("n" + std::to_string(i) + ".wav"));
    // Every third slot is missing; the others differ in rate so a mix-up shows.
    if (i % 3 != 1) WriteAudio(paths.back(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000 + 1000 * i);
  }
  LogCapture log;
  const auto clips = LoadAudioClips(paths);
  ASSERT_EQ(clips.size(), paths.size());
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    if (i % 3 == 1) {
      EXPECT_EQ(clips[i], nullptr);
    } else {
      ASSERT_NE(clips[i], nullptr);
      EXPECT_EQ(clips[i]->frequency(), 8000 + 1000 * i);
      EXPECT_EQ(clips[i]->name(), "n" + std::to_string(i));
    }
  }
  EXPECT_EQ(CountLogged(log, LogType::Error, "cannot decode audio"), 4);
}

}  // namespace
}  // namespace engine
