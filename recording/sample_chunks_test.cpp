#include "recording/sample_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace pianino {
namespace {

std::vector<float> Collect(SampleChunks::Taken taken) {
  std::vector<float> all;
  taken.ForEachRun(
      [&](std::span<const float> run) { all.insert(all.end(), run.begin(), run.end()); });
  return all;
}

TEST(SampleChunksTest, AppendsAcrossChunksInOrderAndClamps) {
  SampleChunks buffer;
  buffer.TopUp(3);
  const std::vector<float> block{1.5f, -2.0f, 0.25f, -0.99f};
  const std::size_t blocks = SampleChunks::kChunkSamples / 4 + 3;  // spills into a second chunk
  for (std::size_t i = 0; i < blocks; ++i) buffer.Append(block, 0.99f);
  const std::vector<float> all = Collect(buffer.Take());
  ASSERT_EQ(all.size(), blocks * 4);
  for (std::size_t i = 0; i < all.size(); i += 4) {
    ASSERT_EQ(all[i], 0.99f);
    ASSERT_EQ(all[i + 1], -0.99f);
    ASSERT_EQ(all[i + 2], 0.25f);
    ASSERT_EQ(all[i + 3], -0.99f);
  }
  EXPECT_EQ(buffer.size(), 0u) << "taking empties the buffer";
}

TEST(SampleChunksTest, SamplesBeyondTheMadeChunksAreCountedNotWaitedFor) {
  SampleChunks buffer;
  const std::vector<float> block(256, 0.1f);
  buffer.Append(block, 0.99f);
  EXPECT_EQ(buffer.size(), 0u);
  EXPECT_EQ(buffer.dropped(), 256u);
  buffer.TopUp(1);
  buffer.Append(block, 0.99f);
  EXPECT_EQ(buffer.size(), 256u);
}

// The tap runs on a thread of its own at the pace of a device, a frame's worth of blocks between
// two of the main thread's frames, and each frame the main thread tops up.
TEST(SampleChunksTest, TapOnItsOwnThreadLosesNothingWhileTheMainThreadTopsUp) {
  SampleChunks buffer;
  buffer.TopUp();
  constexpr std::size_t kBlock = 512;
  constexpr std::size_t kBlocksPerFrame = 4;  // 2048 samples, a 60th of a second at 48 kHz stereo
  constexpr std::size_t kFrames = 800;        // about twelve chunks
  std::atomic<std::size_t> frames_topped_up{0};
  std::atomic<std::size_t> frames_filled{0};
  std::thread tap([&] {
    std::vector<float> block(kBlock);
    std::size_t written = 0;
    for (std::size_t frame = 1; frame <= kFrames; ++frame) {
      while (frames_topped_up.load() < frame) std::this_thread::yield();
      for (std::size_t b = 0; b < kBlocksPerFrame; ++b) {
        for (float& sample : block) sample = float(written++ % 1000) / 2000.0f;
        buffer.Append(block, 0.99f);
      }
      frames_filled.store(frame);
    }
  });
  // The main thread tops up for the next frame while the tap still fills the current one.
  for (std::size_t frame = 1; frame <= kFrames; ++frame) {
    while (frames_filled.load() + 1 < frame) std::this_thread::yield();
    buffer.TopUp();
    frames_topped_up.store(frame);
  }
  tap.join();
  EXPECT_EQ(buffer.dropped(), 0u);
  const std::vector<float> all = Collect(buffer.Take());
  ASSERT_EQ(all.size(), kBlock * kBlocksPerFrame * kFrames);
  for (std::size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(all[i], float(i % 1000) / 2000.0f) << "at sample " << i;
  }
}

}  // namespace
}  // namespace pianino
