// The mixer with a device that renders on a thread of its own while the main thread plays,
// stops and taps: the cases to run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_device.h"
#include "engine/audio/testing/audio_fixtures.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::MakeClip;

// Counts blocks and remembers which of them carried sound, as a recorder would: under its own
// lock, shared with the main thread.
class BlockLog {
 public:
  void Tap(const float* data, int samples) {
    bool sounding = false;
    for (int i = 0; i < samples; ++i) sounding |= data[i] != 0.0f;
    std::lock_guard lock(mutex_);
    ++blocks_;
    if (sounding) ++sounding_blocks_;
    if (sounding && first_sounding_ < 0) first_sounding_ = blocks_ - 1;
  }
  long blocks() const {
    std::lock_guard lock(mutex_);
    return blocks_;
  }
  long soundingBlocks() const {
    std::lock_guard lock(mutex_);
    return sounding_blocks_;
  }
  long firstSounding() const {
    std::lock_guard lock(mutex_);
    return first_sounding_;
  }

 private:
  mutable std::mutex mutex_;
  long blocks_ = 0;
  long sounding_blocks_ = 0;
  long first_sounding_ = -1;
};

// Waits (in real time, for the device thread) until `done` holds or a generous limit passes,
// running the audio system's frame meanwhile unless told not to.
template <typename Condition>
bool WaitFor(Condition done, bool frames = true) {
  for (auto limit = std::chrono::steady_clock::now() + 10s;
       std::chrono::steady_clock::now() < limit;) {
    if (done()) return true;
    if (frames) AudioSystem::current()->Update();
    std::this_thread::sleep_for(1ms);
  }
  return done();
}

class ThreadedMixTest : public ::testing::Test {
 protected:
  ThreadedMixTest() : system(AudioSystem::Start(std::make_unique<NullAudioDevice>(48000, 128))) {
    system.mixer().AddTap([this](float* data, int samples, int) { log.Tap(data, samples); });
  }
  ~ThreadedMixTest() override { AudioSystem::Shutdown(); }

  BlockLog log;
  AudioSystem& system;
};

TEST_F(ThreadedMixTest, AVoiceSoundsInTheNextBlockNotAtTheNextFrame) {
  auto clip = MakeClip(4800, 1, 48000, [](int, int) { return 0.5f; });
  ASSERT_TRUE(WaitFor([&] { return log.blocks() >= 4; }));
  system.mixer().Play({.clip = clip->data()});
  // Counted after Play returned, as the device renders on whether or not this thread runs: the
  // block in progress then may have missed the voice, the one after it may not, with no frame
  // in between.
  const long rendered = log.blocks();
  ASSERT_TRUE(WaitFor([&] { return log.blocks() >= rendered + 2; }, /*frames=*/false));
  EXPECT_GE(log.firstSounding(), 0);
  EXPECT_LE(log.firstSounding(), rendered + 1);
}

TEST_F(ThreadedMixTest, VoicesStartedStoppedAndChangedWhileRenderingAllEndAndAreFreed) {
  auto clip = MakeClip(960, 2, 44100, [](int f, int c) { return (f % 50) / 100.0f - c * 0.1f; });
  std::vector<std::shared_ptr<const VoiceStatus>> statuses;
  for (int i = 0; i < 200; ++i) {
    const SourceId source = 1 + i % 7;
    statuses.push_back(system.mixer().Play({.clip = clip->data(), .source = source}));
    if (i % 5 == 0) system.mixer().SetVolume(source, (i % 3) / 2.0f);
    if (i % 11 == 0) system.mixer().Stop(source);
    if (i % 20 == 0) std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(WaitFor([&] { return system.mixer().voiceCount() == 0; }));
  for (const auto& status : statuses) EXPECT_TRUE(status->ended.load());
  EXPECT_GT(log.soundingBlocks(), 0);
  EXPECT_EQ(clip->data().use_count(), 2);  // the clip and this expression: all voices let go
}

TEST_F(ThreadedMixTest, ARemovedTapIsNeverCalledAgain) {
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    auto calls = std::make_unique<std::atomic<int>>(0);
    const AudioTapToken token =
        system.mixer().AddTap([counter = calls.get()](float*, int, int) { ++*counter; });
    std::this_thread::sleep_for(std::chrono::microseconds(100 * (round % 40)));
    system.mixer().RemoveTap(token);
    const int seen = calls->load();
    const long blocks = log.blocks();
    ASSERT_TRUE(WaitFor([&] { return log.blocks() >= blocks + 2; }));
    EXPECT_EQ(calls->load(), seen);
  }
}

// A block of ten seconds: a stop that waited for it to play out would take that long.
TEST(NullAudioDeviceTest, AStopEndsTheWaitForALongBlockAtOnce) {
  const std::atomic<bool> pause{false};
  Mixer mixer(48000, pause);
  BlockLog log;
  mixer.AddTap([&log](float* data, int samples, int) { log.Tap(data, samples); });
  NullAudioDevice device(48000, 48000 * 10);
  device.Start(mixer);
  ASSERT_TRUE(WaitFor([&] { return log.blocks() >= 1; }, /*frames=*/false));
  const auto from = std::chrono::steady_clock::now();
  device.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - from, 5s);
  EXPECT_EQ(log.blocks(), 1);
}

// Silence nobody needs is not rendered: the device sleeps, and the first voice after it sounds in
// the first block the device renders, as in a sound card's next block.
TEST(NullAudioDeviceTest, AQuietMixerSleepsAndTheNextVoiceSoundsInTheFirstBlock) {
  const std::atomic<bool> pause{false};
  Mixer mixer(48000, pause);
  BlockLog log;
  mixer.AddTap([&log](float* data, int samples, int) { log.Tap(data, samples); },
               /*needsSilence=*/false);
  NullAudioDevice device(48000, 128);
  device.Start(mixer);
  ASSERT_TRUE(WaitFor([&] { return log.blocks() >= 1; }, /*frames=*/false));
  std::this_thread::sleep_for(20ms);
  const long before = log.blocks();
  std::this_thread::sleep_for(300ms);  // 112 blocks of 128 frames
  EXPECT_EQ(log.blocks(), before);
  mixer.Play({.clip = MakeClip(4800, 1, 48000, [](int, int) { return 0.5f; })->data()});
  ASSERT_TRUE(WaitFor([&] { return log.soundingBlocks() > 0; }, /*frames=*/false));
  EXPECT_EQ(log.firstSounding(), before);
  device.Stop();
}

// A tap that keeps time by the blocks (a recorder) gets silent blocks at the device's pace.
TEST(NullAudioDeviceTest, ATapThatNeedsSilenceKeepsTheDeviceRendering) {
  const std::atomic<bool> pause{false};
  Mixer mixer(48000, pause);
  BlockLog log;
  mixer.AddTap([&log](float* data, int samples, int) { log.Tap(data, samples); });
  NullAudioDevice device(48000, 4800);  // 10 blocks a second
  device.Start(mixer);
  ASSERT_TRUE(WaitFor([&] { return log.blocks() >= 5; }, /*frames=*/false));
  EXPECT_EQ(log.soundingBlocks(), 0);
  device.Stop();
}

}  // namespace
}  // namespace engine
