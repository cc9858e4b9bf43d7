#include "engine/audio/null_device.h"

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <mutex>

namespace engine {

NullAudioDevice::NullAudioDevice(int sampleRate, int bufferFrames)
    : sample_rate_(sampleRate), buffer_frames_(bufferFrames) {}

void NullAudioDevice::Start(Mixer& mixer) {
  Stop();
  thread_ = std::thread([this, &mixer] { Run(mixer); });
}

void NullAudioDevice::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(sleep_mutex_);
    stopping_ = true;
  }
  sleep_.notify_all();
  thread_.join();
  stopping_ = false;
}

void NullAudioDevice::Run(Mixer& mixer) {
  // The priority a sound card's thread gets, where the system grants it; otherwise it runs as it
  // is and its late blocks say so.
  sched_param priority{};
  priority.sched_priority = sched_get_priority_min(SCHED_FIFO);
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority);
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(static_cast<double>(buffer_frames_) / sample_rate_));
  std::vector<float> block(static_cast<std::size_t>(buffer_frames_) * Mixer::kChannels);
  // Deadlines advance by whole periods, so the pace does not drift with the render time.
  std::unique_lock lock(sleep_mutex_);
  for (auto deadline = Clock::now(); !stopping_; deadline += period) {
    lock.unlock();
    mixer.Render(block.data(), buffer_frames_);
    // Late: the block before has played out, so the device went silent. Like a sound card, it
    // starts again from now rather than rushing through the blocks it missed.
    if (const auto now = Clock::now(); now > deadline + period) {
      late_blocks_.fetch_add(1, std::memory_order_relaxed);
      deadline = now - period;
    }
    // Waits as a sound card plays a block out, but a stop ends the wait at once: a long block
    // must not hold up quitting.
    lock.lock();
    sleep_.wait_until(lock, deadline + period, [this] { return stopping_; });
  }
}

}  // namespace engine
