#include "recording/sample_chunks.h"

#include <algorithm>

namespace pianino {

void SampleChunks::TopUp(std::size_t spare) {
  const std::size_t in_use = size() / kChunkSamples + 1;
  for (std::size_t have = chunks_.size() > in_use ? chunks_.size() - in_use : 0; have < spare;
       ++have) {
    // Left uninitialised, as the samples are written before they are read (new, not
    // make_unique_for_overwrite, which the web build's library lacks).
    chunks_.push_back(std::unique_ptr<float[]>(new float[kChunkSamples]));
    handed_.enqueue(chunks_.back().get());
  }
}

void SampleChunks::Append(std::span<const float> samples, float limit) {
  std::size_t appended = samples_.load(std::memory_order_relaxed);
  std::size_t done = 0;
  while (done < samples.size()) {
    if (filling_ == nullptr && !handed_.try_dequeue(filling_)) {
      dropped_.fetch_add(samples.size() - done, std::memory_order_relaxed);
      break;
    }
    const std::size_t offset = appended % kChunkSamples;
    const std::size_t run = std::min(samples.size() - done, kChunkSamples - offset);
    float* target = filling_ + offset;
    for (std::size_t i = 0; i < run; ++i) target[i] = std::clamp(samples[done + i], -limit, limit);
    done += run;
    appended += run;
    if (appended % kChunkSamples == 0) filling_ = nullptr;
  }
  samples_.store(appended, std::memory_order_release);
}

SampleChunks::Taken SampleChunks::Take() {
  Taken taken;
  taken.chunks.swap(chunks_);
  taken.samples = samples_.exchange(0);
  dropped_ = 0;
  // The spares go with the filled chunks: none may stay on its way to the tap. Nothing appends
  // now, so this thread may read the queue.
  while (handed_.pop()) {
  }
  filling_ = nullptr;
  return taken;
}

}  // namespace pianino
