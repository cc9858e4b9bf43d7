#pragma once
// SampleChunks: the recorder's sample buffer, shared by the audio tap and the main thread.
//
// The samples live in fixed-size chunks that the main thread makes ahead of need (TopUp, once a
// frame), so that the tap only copies into memory that already exists: it never allocates, and
// it holds the one lock only for that copy. The main thread holds the lock only to hand chunks
// over or take them back, never while converting or writing them. Should the tap ever outrun the
// chunks made for it, the samples that do not fit are counted in dropped() rather than waited for.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace pianino {

class SampleChunks {
 public:
  // 2^17 samples: about 1.4 s of 48 kHz stereo, 512 KiB per chunk.
  static constexpr std::size_t kChunkSamples = std::size_t{1} << 17;

  // Main thread: keep at least `spare` empty chunks ready beyond the one being filled.
  void TopUp(std::size_t spare = 2);

  // Audio thread: appends `samples`, each clamped to ±limit.
  void Append(std::span<const float> samples, float limit);

  // Main thread: everything appended so far, in order; the buffer is empty afterwards.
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
  // writes beyond that count and only this thread frees chunks, so the runs are read outside
  // the lock.
  template <typename Visit>
  std::size_t VisitFrom(std::size_t from, Visit visit) const {
    std::vector<const float*> runs;
    std::size_t appended = 0;
    {
      std::lock_guard lock(mutex_);
      appended = samples_;
      for (std::size_t chunk = from / kChunkSamples; chunk * kChunkSamples < appended; ++chunk) {
        runs.push_back(chunks_[chunk].get());
      }
    }
    std::size_t at = from;
    for (const float* chunk : runs) {
      const std::size_t offset = at % kChunkSamples;
      const std::size_t run = std::min(kChunkSamples - offset, appended - at);
      visit(std::span<const float>(chunk + offset, run));
      at += run;
    }
    return appended;
  }

  // Samples the tap could not store since the last Take.
  std::size_t dropped() const;
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<float[]>> chunks_;  // filled ones, the current one, then spares
  std::size_t samples_ = 0;                       // samples appended in all
  std::size_t dropped_ = 0;
};

}  // namespace pianino
