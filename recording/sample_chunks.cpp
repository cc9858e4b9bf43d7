#include "recording/sample_chunks.h"

#include <algorithm>

namespace pianino {

void SampleChunks::TopUp(std::size_t spare) {
  std::size_t have = 0;
  std::size_t room = 0;  // chunks the list can hold without growing
  std::size_t listed = 0;
  {
    std::lock_guard lock(mutex_);
    const std::size_t in_use = samples_ / kChunkSamples + 1;
    have = chunks_.size() > in_use ? chunks_.size() - in_use : 0;
    room = chunks_.capacity();
    listed = chunks_.size();
  }
  if (have >= spare) return;
  // Everything is made outside the lock, the list's room included: the tap never waits for an
  // allocation. Only this thread changes the list, so it is as seen above when the lock is
  // taken again.
  std::vector<std::unique_ptr<float[]>> made;
  for (std::size_t i = have; i < spare; ++i) {
    // Left uninitialised, as the samples are written before they are read.
    made.push_back(std::unique_ptr<float[]>(new float[kChunkSamples]));
  }
  std::vector<std::unique_ptr<float[]>> grown;
  if (room < listed + made.size()) grown.reserve(2 * (listed + made.size()));
  std::lock_guard lock(mutex_);
  if (grown.capacity() > 0) {
    for (auto& chunk : chunks_) grown.push_back(std::move(chunk));
    chunks_.swap(grown);  // the old list's memory goes with `grown`, after the lock
  }
  for (auto& chunk : made) chunks_.push_back(std::move(chunk));
}

void SampleChunks::Append(std::span<const float> samples, float limit) {
  std::lock_guard lock(mutex_);
  std::size_t done = 0;
  while (done < samples.size()) {
    const std::size_t chunk = samples_ / kChunkSamples;
    if (chunk >= chunks_.size()) {
      dropped_ += samples.size() - done;
      return;
    }
    const std::size_t offset = samples_ % kChunkSamples;
    const std::size_t run = std::min(samples.size() - done, kChunkSamples - offset);
    float* target = chunks_[chunk].get() + offset;
    for (std::size_t i = 0; i < run; ++i) target[i] = std::clamp(samples[done + i], -limit, limit);
    done += run;
    samples_ += run;
  }
}

SampleChunks::Taken SampleChunks::Take() {
  Taken taken;
  {
    std::lock_guard lock(mutex_);
    taken.chunks.swap(chunks_);
    taken.samples = samples_;
    samples_ = 0;
    dropped_ = 0;
  }
  // The spares go with the filled chunks and are freed with them, outside the lock.
  return taken;
}

std::size_t SampleChunks::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

std::size_t SampleChunks::size() const {
  std::lock_guard lock(mutex_);
  return samples_;
}

}  // namespace pianino
