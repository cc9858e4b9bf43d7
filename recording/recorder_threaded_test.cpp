// The recorder on a device that renders on a thread of its own while keys play: the case to
// run under ThreadSanitizer.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_device.h"
#include "engine/audio/testing/audio_fixtures.h"
#include "recording/testing/recorder_scene.h"
#include "recording/testing/wav_bytes.h"

namespace pianino {
namespace {

using namespace std::chrono_literals;

// Records short notes while the device renders on its own thread, then reads the saved file back.
// The checks are lower bounds, because how much is rendered between two passes depends on real
// time.
TEST(RecorderThreadedTest, RecordsWhatPlaysWhileTheAudioThreadRenders) {
  engine::testing::LogCapture log;
  engine::AudioSystem::Start(std::make_unique<engine::NullAudioDevice>(48000, 256));
  {
    // The inner scope destroys the scene before the audio system it uses is shut down.
    testing::RecorderScene scene;
    auto* keys = engine::SceneObject::Create("keys")->AddComponent<engine::AudioSource>();
    // 4800 samples at 48000 a second: a tenth of a second, with amplitude 0.5.
    const auto note = engine::testing::MakeSine(4800, 1, 48000, 440.0, 0.5f);
    scene.Frame();
    scene.button->onClick.Invoke();
    // Sixty passes of at least 4 ms make 240 ms or more. A note starts at every sixth pass, ten in
    // all.
    for (int frame = 0; frame < 60; ++frame) {
      if (frame % 6 == 0) keys->PlayOneShot(note);
      scene.Frame();
      engine::AudioSystem::current()->Update();
      std::this_thread::sleep_for(4ms);  // the device renders in real time meanwhile
    }
    // The same button ends the recording; the file may be read only once FinishSave() reports the
    // save done.
    scene.button->onClick.Invoke();
    ASSERT_TRUE(scene.FinishSave());

    ASSERT_EQ(scene.Recordings().size(), 1u);
    SF_INFO info{};
    SNDFILE* file = sf_open(scene.Recordings()[0].c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // libsndfile counts a frame as one sample per channel, so the buffer needs frames times
    // channels.
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_read_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    EXPECT_GT(info.frames, 4800) << "at least a tenth of a second was taken";
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    // Below the notes' amplitude of 0.5, yet far above silence.
    EXPECT_GT(peak, 0.3f) << "the notes are in the recording";
    EXPECT_EQ(engine::testing::CountLogged(log, engine::LogType::Warning, "lost"), 0);
  }
  engine::AudioSystem::Shutdown();
}

// Sample n of a ramp that a tap ahead of the recorder writes into the mix, block after block, as
// stored in 16 bits: odd steps of 1/32768, below the recorder's clamp, so that each stored value
// tells its place in the ramp's cycle.
constexpr long kRampCycle = 15000;
float RampValue(long n) {
  return float(2 * (n % kRampCycle) + 1) / 32768.0f;
}
std::int16_t RampPcm(long n) {
  return static_cast<std::int16_t>(RampValue(n) * 32767.0f);
}

// Samples [from, from + count) of a WAV's data block are consecutive steps of the ramp: none
// lost, doubled or out of order. Gives the step of the first.
long ExpectRampFrom(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count) {
  long first = 0;
  while (first < kRampCycle && RampPcm(first) != testing::PcmAt(bytes, from)) ++first;
  EXPECT_LT(first, kRampCycle) << "sample " << from << " is a step of the ramp";
  for (std::size_t i = 0; i < count; ++i) {
    if (testing::PcmAt(bytes, from + i) != RampPcm(first + long(i))) {
      ADD_FAILURE() << "sample " << from + i << " is not the ramp's next step";
      break;
    }
  }
  return first;
}

// Seconds of blocks from the device's own thread while the main thread runs its frames, tops up
// and journals the take: the journal read in the middle and the saved recording both hold every
// block, each sample once and in order, and nothing is counted as lost.
TEST(RecorderThreadedTest, NoSampleIsLostOrReorderedOverManyBlocksWhileTheMainThreadDrains) {
  engine::testing::LogCapture log;
  engine::AudioSystem::Start(std::make_unique<engine::NullAudioDevice>(48000, 128));
  {
    long written = 0;  // audio thread only
    engine::AudioSystem::current()->mixer().AddTap([&written](float* data, int samples, int) {
      for (int i = 0; i < samples; ++i) data[i] = RampValue(written++);
    });
    testing::RecorderScene scene;
    scene.Frame();
    scene.button->onClick.Invoke();
    // Past two of the buffer's chunks, more than a thousand blocks.
    const std::size_t target = 3 * SampleChunks::kChunkSamples;
    std::vector<std::uint8_t> journal;
    while (scene.recorder->buffer.size() < target) {
      scene.Frame();
      if (journal.empty() && scene.recorder->buffer.size() > target / 2) {
        for (const auto& entry : std::filesystem::directory_iterator(scene.folder.path())) {
          if (entry.path().extension() == ".partial") journal = testing::ReadBytes(entry.path());
        }
        ASSERT_FALSE(journal.empty()) << "the take's journal";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    scene.button->onClick.Invoke();
    ASSERT_TRUE(scene.FinishSave());

    ASSERT_EQ(scene.Recordings().size(), 1u);
    const std::vector<std::uint8_t> bytes = testing::ReadBytes(scene.Recordings()[0]);
    const std::size_t stored = (bytes.size() - 44) / 2;
    EXPECT_GE(stored, target);
    const long first = ExpectRampFrom(bytes, 0, stored);
    const std::size_t journaled = (journal.size() - 44) / 2;
    EXPECT_GT(journaled, target / 4) << "the main thread journaled while the tap appended";
    EXPECT_EQ(ExpectRampFrom(journal, 0, journaled), first) << "the journal is the take's start";
    EXPECT_EQ(engine::testing::CountLogged(log, engine::LogType::Warning, "lost"), 0);
  }
  engine::AudioSystem::Shutdown();
}

}  // namespace
}  // namespace pianino
