/*
 * Pulls blocks by hand and compares samples for exact equality with the clip, the tap or the WAV
 * file read back. Most tests share the device and mixer that AudioSystem holds, so the fixture
 * shuts it down after each one; the missing-folder test builds a device directly and never starts
 * it. A WAV file is read back only after Shutdown or Finish has completed it.
 */
#include "engine/audio/offline_device.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/testing/audio_fixtures.h"
#include "engine/storage/testing/temp_folder.h"

namespace engine {
namespace {

using testing::CountLogged;
using testing::LogCapture;
using testing::MakeClip;
using testing::TempFolder;

// The caller passes info zeroed, as sf_open expects for reading. The samples come back
// interleaved; a file that does not open records a failure and gives an empty vector.
std::vector<float> ReadWav(const std::filesystem::path& path, SF_INFO& info) {
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
  if (file == nullptr) return {};
  std::vector<float> samples(static_cast<std::size_t>(info.frames) * info.channels);
  sf_readf_float(file, samples.data(), info.frames);
  sf_close(file);
  return samples;
}

class OfflineDeviceTest : public ::testing::Test {
 protected:
  // The destructor body runs before the folder member is destroyed, so the WAV file is closed
  // while its folder still exists.
  ~OfflineDeviceTest() override { AudioSystem::Shutdown(); }
  TempFolder folder;
};

TEST_F(OfflineDeviceTest, AVoiceStartedBetweenFramesStartsExactlyAtTheNextFrame) {
  const auto path = folder / "out.wav";
  OfflineAudioDevice& device = AudioSystem::StartOffline(path);
  EXPECT_EQ(device.bufferFrames(), 800);
  auto clip = MakeClip(1000, 2, 48000, [](int f, int c) { return (f % 97) / 194.0f - c * 0.25f; });
  for (int frame = 0; frame < 3; ++frame) device.RenderFrame();
  AudioSystem::current()->mixer().Play({.clip = clip->data()});
  for (int frame = 0; frame < 3; ++frame) device.RenderFrame();
  AudioSystem::Shutdown();

  SF_INFO info{};
  const std::vector<float> written = ReadWav(path, info);
  EXPECT_EQ(info.samplerate, 48000);
  EXPECT_EQ(info.channels, 2);
  ASSERT_EQ(info.frames, 6 * 800);
  std::vector<float> expected(written.size(), 0.0f);
  // Three silent frames of 800 stereo pairs put the clip at float 4800. Its 1000 frames fill 2000
  // floats, and the last 2800 of the 9600 stay zero.
  clip->GetData(std::span(expected).subspan(3 * 800 * 2, 2000), 0);
  for (std::size_t i = 0; i < written.size(); ++i) ASSERT_EQ(written[i], expected[i]) << i;
}

TEST_F(OfflineDeviceTest, TheTapSeesExactlyWhatTheDeviceGets) {
  const auto path = folder / "out.wav";
  OfflineAudioDevice& device = AudioSystem::StartOffline(path);
  Mixer& mixer = AudioSystem::current()->mixer();
  std::vector<float> tapped;
  mixer.AddTap(
      [&](float* data, int samples, int) { tapped.insert(tapped.end(), data, data + samples); });
  std::vector<float> rendered;
  for (int frame = 0; frame < 4; ++frame) {
    // Fresh voices at three rates, so the blocks hold mixing, resampling and fades.
    mixer.Play(
        {.clip = testing::MakeSine(700, 1, 22050 * (frame + 1), 330.0)->data(), .source = 1});
    if (frame == 2) mixer.Stop(1);
    const std::span<const float> block = device.RenderFrame();
    // Copied at once, since the span is valid only until the next RenderFrame.
    rendered.insert(rendered.end(), block.begin(), block.end());
  }
  ASSERT_TRUE(device.Finish());
  SF_INFO info{};
  EXPECT_EQ(ReadWav(path, info), rendered);
  EXPECT_EQ(tapped, rendered);
  EXPECT_NE(rendered, std::vector<float>(rendered.size(), 0.0f));
}

TEST_F(OfflineDeviceTest, AFileThatCannotBeCreatedIsLoggedAndRenderingGoesOn) {
  // Must exist before the device, whose constructor logs the failure.
  LogCapture log;
  const auto path = folder / "missing-folder" / "out.wav";
  OfflineAudioDevice device(48000, path);
  EXPECT_EQ(CountLogged(log, LogType::Error, path.string()), 1);
  EXPECT_EQ(device.RenderFrame().size(), 1600u);  // silence: nothing started it
  EXPECT_EQ(device.framesRendered(), 800);
  EXPECT_FALSE(device.Finish());
}

TEST_F(OfflineDeviceTest, ThePausedOutputIsSilentAndResumes) {
  OfflineAudioDevice& device = AudioSystem::StartOffline();
  auto clip = MakeClip(48000, 1, 48000, [](int, int) { return 0.5f; });
  AudioSystem::current()->mixer().Play({.clip = clip->data()});
  device.RenderFrame();
  AudioSystem::paused = true;
  // This block still holds the fade out, 192 frames at 48 kHz, so silence is checked on the next
  // one. Resuming likewise leaves one block for the fade in.
  device.RenderFrame();
  const std::span<const float> paused = device.RenderFrame();
  EXPECT_EQ(std::vector<float>(paused.begin(), paused.end()), std::vector<float>(1600, 0.0f));
  AudioSystem::paused = false;
  device.RenderFrame();
  EXPECT_EQ(device.RenderFrame().back(), 0.5f);
}

}  // namespace
}  // namespace engine
