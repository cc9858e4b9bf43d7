#pragma once
// OutputReconnect: while the sound output is lost, tries to open a new one at a steady interval,
// each attempt on a worker thread (an open can take a while, and the frame loop must not wait
// for it), until one opens. Main thread.

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include "engine/audio/device.h"
#include "engine/base/result.h"

namespace engine {

class OutputReconnect {
 public:
  using Clock = std::chrono::steady_clock;
  // Runs on a worker thread, one attempt at a time.
  using Open = std::function<Result<std::unique_ptr<AudioDevice>>()>;

  OutputReconnect(Open open, Clock::duration interval);
  // Waits for an attempt under way, and closes what it opened.
  ~OutputReconnect();
  OutputReconnect(const OutputReconnect&) = delete;
  OutputReconnect& operator=(const OutputReconnect&) = delete;

  // Once a frame: the device an attempt opened, or null. An attempt begins at the first call
  // and then once `interval` has passed since the one before began, never two at once.
  std::unique_ptr<AudioDevice> Poll(Clock::time_point now);
  // An attempt is under way.
  bool trying() const;

 private:
  Open open_;
  Clock::duration interval_;
  std::future<Result<std::unique_ptr<AudioDevice>>> attempt_;
  bool started_ = false;
  Clock::time_point next_attempt_{};
};

}  // namespace engine
