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

TEST(SampleChunksTest, TapOnItsOwnThreadLosesNothingWhileTheMainThreadTopsUp) {
  SampleChunks buffer;
  buffer.TopUp();
  std::atomic<bool> stop{false};
  constexpr std::size_t kBlock = 512;
  constexpr std::size_t kBlocks = 3000;  // about eleven chunks
  std::thread tap([&] {
    std::vector<float> block(kBlock);
    for (std::size_t b = 0; b < kBlocks; ++b) {
      for (std::size_t i = 0; i < kBlock; ++i) block[i] = float((b * kBlock + i) % 1000) / 2000.0f;
      buffer.Append(block, 0.99f);
      if (b % 64 == 0) std::this_thread::yield();
    }
    stop = true;
  });
  while (!stop) buffer.TopUp(4);
  tap.join();
  EXPECT_EQ(buffer.dropped(), 0u);
  const std::vector<float> all = Collect(buffer.Take());
  ASSERT_EQ(all.size(), kBlock * kBlocks);
  for (std::size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(all[i], float(i % 1000) / 2000.0f) << "at sample " << i;
  }
}

}  // namespace
}  // namespace pianino
