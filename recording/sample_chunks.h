#pragma once
// SampleChunks: the recorder's sample buffer, filled by the audio tap, read by the main thread.
//
// The samples live in fixed-size chunks that the main thread makes ahead of need (TopUp, once a
// frame) and hands to the tap through a lock-free queue, in the order they are to be filled.
// The tap only takes the next chunk from that queue and copies into it: it never allocates,
// frees, locks or waits, whatever the main thread is doing. The main thread keeps every chunk it
// handed over, in the same order, so it reads what the tap has published without asking it.
// Should the tap ever outrun the chunks made for it, the samples that do not fit are counted in
// dropped() rather than waited for; the main thread reports them.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/spsc_queue.h"

namespace pianino {

class SampleChunks {
 public:
  // 2^17 samples: about 1.4 s of 48 kHz stereo, 512 KiB per chunk.
  static constexpr std::size_t kChunkSamples = std::size_t{1} << 17;

  // Main thread: keep at least `spare` empty chunks ready beyond the one being filled.
  void TopUp(std::size_t spare = 2);

  // Audio thread: appends `samples`, each clamped to ±limit.
  void Append(std::span<const float> samples, float limit);

  // Main thread, while nothing appends (the tap removed, or never added): everything appended
  // so far, in order; the buffer is empty afterwards and takes no chunk made before.
  struct Taken {
    std::vector<std::unique_ptr<float[]>> chunks;
    std::size_t samples = 0;
    // Calls `visit` with each filled run of samples, in order, and frees each chunk once it is
    // visited, so that a long recording is not held twice while it is copied out. Empty after.
    template <typename Visit>
    void ForEachRun(Visit visit) {
      std::size_t left = samples;
      for (auto& chunk : chunks) {
        if (left == 0) break;
        const std::size_t run = left < kChunkSamples ? left : kChunkSamples;
        visit(std::span<const float>(chunk.get(), run));
        chunk.reset();
        left -= run;
      }
      chunks.clear();
      samples = 0;
    }
  };
  Taken Take();

  // Main thread: calls `visit` with each run of the samples appended from `from` on, in order,
  // leaving them in the buffer; gives the count of samples appended so far. The tap only
  // writes beyond that count and only this thread frees chunks, so the tap goes on meanwhile.
  template <typename Visit>
  std::size_t VisitFrom(std::size_t from, Visit visit) const {
    const std::size_t appended = size();
    for (std::size_t at = from; at < appended;) {
      const std::size_t offset = at % kChunkSamples;
      const std::size_t run = std::min(kChunkSamples - offset, appended - at);
      visit(std::span<const float>(chunks_[at / kChunkSamples].get() + offset, run));
      at += run;
    }
    return appended;
  }

  // Samples the tap could not store since the last Take.
  std::size_t dropped() const { return dropped_.load(std::memory_order_relaxed); }
  // Samples appended since the last Take, each in memory this thread can read.
  std::size_t size() const { return samples_.load(std::memory_order_acquire); }

 private:
  // Main thread: every chunk handed to the tap, in the order it fills them.
  std::vector<std::unique_ptr<float[]>> chunks_;
  // The same chunks on their way to the tap. Room for a few without growing: only the main
  // thread's enqueue may allocate.
  engine::SpscQueue<float*> handed_{8};
  // Audio thread: the chunk being filled, null until the next one is taken from `handed_`.
  float* filling_ = nullptr;
  // Written by the tap only, after the samples they count.
  std::atomic<std::size_t> samples_{0};
  std::atomic<std::size_t> dropped_{0};
};

}  // namespace pianino
