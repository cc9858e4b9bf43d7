// The audio thread's rule, checked: rendering never allocates or frees, whatever the main thread
// does between blocks.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/testing/audio_fixtures.h"
#include "engine/audio/testing/audio_thread_heap.h"

namespace engine {
namespace {

using testing::AudioThreadHeapUse;
using testing::AudioThreadScope;
using testing::CountedDevice;
using testing::MakeClip;
using testing::MakeSine;

TEST(AudioThreadHeapTest, CountsOnlyOnAThreadInsideAScope) {
  testing::ResetAudioThreadHeapUse();
  std::thread([] { auto unseen = std::make_unique<int>(1); }).join();
  {
    AudioThreadScope audio;
    auto seen = std::make_unique<std::vector<int>>(100);
  }
  EXPECT_EQ(AudioThreadHeapUse().allocations, 2);  // the vector and its elements
  EXPECT_EQ(AudioThreadHeapUse().frees, 2);
}

TEST(AudioThreadHeapTest, RenderingNeverAllocatesOrFrees) {
  auto& device = *new CountedDevice(48000, 128);
  AudioSystem& system = AudioSystem::Start(std::unique_ptr<AudioDevice>(&device));
  Mixer& mixer = system.mixer();
  // Mono and stereo, at the device rate and at two that are resampled; short enough to end.
  const std::vector<std::shared_ptr<AudioClip>> clips = {
      MakeSine(3000, 1, 48000, 440.0, 0.3f),
      MakeSine(2000, 2, 44100, 330.0, 0.3f),
      MakeClip(1500, 1, 22050, [](int f, int) { return (f % 100) / 200.0f; }),
  };
  long sounding = 0;
  mixer.AddTap([&sounding](float* data, int samples, int) {
    for (int i = 0; i < samples; ++i) sounding += data[i] != 0.0f;
  });
  std::vector<AudioTapToken> extraTaps;
  testing::ResetAudioThreadHeapUse();
  for (int block = 0; block < 4000; ++block) {
    const SourceId source = 1 + block % 5;
    const auto& clip = clips[block % clips.size()];
    if (block % 3 == 0) mixer.Play({.clip = clip->data(), .source = source});
    if (block % 7 == 0) mixer.Play({.clip = clip->data(), .source = source, .primary = true});
    if (block % 11 == 0) mixer.SetVolume(source, (block % 4) / 3.0f);
    if (block % 13 == 0) mixer.Stop(source);
    if (block % 500 == 250) AudioSystem::paused = true;
    if (block % 500 == 300) AudioSystem::paused = false;
    if (block % 50 == 0)
      extraTaps.push_back(mixer.AddTap([](float* data, int samples, int) {
        for (int i = 0; i < samples; ++i) data[i] *= 0.5f;
      }));
    if (block % 50 == 25) {
      mixer.RemoveTap(extraTaps.back());
      extraTaps.pop_back();
    }
    if (block == 2000) {
      // More commands than the queue holds: it grows on the main thread.
      for (int i = 0; i < 3000; ++i) mixer.SetVolume(source, 0.5f);
    }
    device.Render();
    system.Update();
  }
  AudioSystem::paused = false;
  AudioSystem::Shutdown();
  EXPECT_GT(sounding, 0);
  EXPECT_EQ(AudioThreadHeapUse().allocations, 0);
  EXPECT_EQ(AudioThreadHeapUse().frees, 0);
}

}  // namespace
}  // namespace engine
