#include "recording/sample_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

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

// The value of sample `index` of the tests' endless ramp.
float RampAt(std::size_t index) {
  return float(index % 1000) / 2000.0f;
}

// The tap runs free on a thread of its own while the main thread, frame after frame, tops up and
// reads everything appended since its last read, as the take's journal does: the reads see
// every sample once, in order, and the tap never runs short.
TEST(SampleChunksTest, WhatTheMainThreadReadsWhileTheTapAppendsIsEverySampleInOrder) {
  SampleChunks buffer;
  buffer.TopUp();
  constexpr std::size_t kBlock = 256;
  constexpr std::size_t kSamples = 6 * SampleChunks::kChunkSamples + 1000;
  std::atomic<std::size_t> read{0};
  std::thread tap([&] {
    std::vector<float> block(kBlock);
    for (std::size_t written = 0; written < kSamples;) {
      // The device's pace, kept within a chunk of the main thread however slowly it runs.
      while (written >= read.load() + SampleChunks::kChunkSamples) std::this_thread::yield();
      const std::size_t count = std::min(kBlock, kSamples - written);
      for (std::size_t i = 0; i < count; ++i) block[i] = RampAt(written + i);
      buffer.Append(std::span<const float>(block.data(), count), 0.99f);
      written += count;
    }
  });
  std::vector<float> seen;
  for (std::size_t from = 0; from < kSamples;) {
    buffer.TopUp();
    from = buffer.VisitFrom(
        from, [&](std::span<const float> run) { seen.insert(seen.end(), run.begin(), run.end()); });
    read.store(from);
  }
  tap.join();
  EXPECT_EQ(buffer.dropped(), 0u);
  ASSERT_EQ(seen.size(), kSamples);
  for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], RampAt(i)) << "at sample " << i;
  const std::vector<float> all = Collect(buffer.Take());
  EXPECT_EQ(all, seen) << "the take holds what was read, unchanged";
}

// However long the main thread stays in its side of the buffer, the tap goes on: it fills the
// chunks it was given, counts the rest as missed and returns. A second block after a top-up
// carries on where the stored samples end.
TEST(SampleChunksTest, TheTapNeverWaitsForTheMainThread) {
  SampleChunks buffer;
  buffer.TopUp(2);
  const std::vector<float> first(100, 0.5f);
  buffer.Append(first, 0.99f);
  const std::vector<float> flood(3 * SampleChunks::kChunkSamples, -0.25f);
  bool returned = false;
  buffer.VisitFrom(0, [&](std::span<const float>) {
    // The main thread is inside its read while the tap appends more than it has room for.
    auto appending = std::async(std::launch::async, [&] { buffer.Append(flood, 0.99f); });
    returned = appending.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  });
  ASSERT_TRUE(returned) << "the tap waited for the main thread";
  EXPECT_EQ(buffer.size(), 2 * SampleChunks::kChunkSamples);
  EXPECT_EQ(buffer.dropped(), first.size() + flood.size() - 2 * SampleChunks::kChunkSamples);
  buffer.TopUp(1);
  const std::vector<float> after(10, 0.75f);
  buffer.Append(after, 0.99f);
  const std::vector<float> all = Collect(buffer.Take());
  ASSERT_EQ(all.size(), 2 * SampleChunks::kChunkSamples + after.size());
  EXPECT_EQ(all.front(), 0.5f);
  EXPECT_EQ(all[first.size()], -0.25f);
  EXPECT_EQ(all[all.size() - after.size() - 1], -0.25f);
  EXPECT_EQ(all.back(), 0.75f);
  EXPECT_EQ(buffer.dropped(), 0u) << "taking starts the count again";
}

// A take gives away every chunk, spares included: the next take fills fresh ones from its start.
TEST(SampleChunksTest, ATakeStartsAfreshOnChunksMadeAfterIt) {
  SampleChunks buffer;
  buffer.TopUp(3);
  buffer.Append(std::vector<float>(300, 0.1f), 0.99f);
  EXPECT_EQ(Collect(buffer.Take()).size(), 300u);
  buffer.Append(std::vector<float>(50, 0.2f), 0.99f);
  EXPECT_EQ(buffer.size(), 0u) << "no chunk of the last take is left to the tap";
  EXPECT_EQ(buffer.dropped(), 50u);
  buffer.TopUp();
  buffer.Append(std::vector<float>(70, 0.3f), 0.99f);
  EXPECT_EQ(Collect(buffer.Take()), std::vector<float>(70, 0.3f));
}

}  // namespace
}  // namespace pianino
