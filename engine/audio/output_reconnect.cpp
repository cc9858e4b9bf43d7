/*
 * Poll first collects a finished attempt, then launches the next with std::async when the interval
 * allows; the future's validity marks whether one is outstanding.
 */
#include "engine/audio/output_reconnect.h"

#include <utility>

#include "engine/core/main_thread.h"

namespace engine {

OutputReconnect::OutputReconnect(Open open, Clock::duration interval)
    : open_(std::move(open)), interval_(interval) {}

OutputReconnect::~OutputReconnect() {
  if (attempt_.valid()) attempt_.wait();
}

bool OutputReconnect::trying() const {
  return attempt_.valid() &&
         attempt_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

std::unique_ptr<AudioDevice> OutputReconnect::Poll(Clock::time_point now) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (attempt_.valid() && !trying()) {
    // get() leaves the future invalid, so after a failed open the next attempt can start in this
    // same call if it is due.
    Result<std::unique_ptr<AudioDevice>> opened = attempt_.get();
    if (opened) return std::move(opened).value();
  }
  if (!attempt_.valid() && (!started_ || now >= next_attempt_)) {
    started_ = true;
    next_attempt_ = now + interval_;
    attempt_ = std::async(std::launch::async, open_);
  }
  return nullptr;
}

}  // namespace engine
