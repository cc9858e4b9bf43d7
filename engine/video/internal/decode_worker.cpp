/*
 * Runs a clip's reader on its own thread and passes the results to the player through a short
 * queue. Run publishes the outcome of opening, then Decode fills frames_ until the end, an error
 * or a stop, while TakeDue empties it and so makes room. One condition variable serves both
 * directions, so each wait checks its own condition.
 */
#include "engine/video/internal/decode_worker.h"

#include <chrono>

namespace engine::internal {
namespace {

// A wait for the thread gives up after this long rather than hang the frame loop on a stuck
// file; the picture then simply comes late.
constexpr auto kLongestWait = std::chrono::seconds(5);

}  // namespace

DecodeWorker::DecodeWorker(std::filesystem::path file, int audioRate, bool loop)
    : loop_(loop), thread_([this, file = std::move(file), audioRate] { Run(file, audioRate); }) {}

DecodeWorker::~DecodeWorker() {
  {
    // Set under the lock, so that Decode cannot check the flag, miss the notification and then
    // sleep on.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void DecodeWorker::Run(const std::filesystem::path& file, int audioRate) {
  Result<std::unique_ptr<MediaReader>> reader = MediaReader::Open(file);
  std::optional<Result<OpenedClip>> outcome;
  if (!reader) {
    outcome = reader.error();
  } else if (Result<ClipSamples> audio = (*reader)->DecodeAudio(audioRate); !audio) {
    outcome = audio.error();
  } else {
    outcome = OpenedClip{(*reader)->info(), std::move(audio).value()};
  }
  const bool ok = outcome->ok();
  {
    std::lock_guard lock(mutex_);
    opened_ = std::move(outcome);
    ended_ = !ok;
  }
  changed_.notify_all();
  if (ok) Decode(*reader.value());
  std::lock_guard lock(mutex_);
  ended_ = true;
  changed_.notify_all();
}

void DecodeWorker::Decode(MediaReader& reader) {
  int lap = 0;
  for (;;) {
    Result<std::optional<VideoFrame>> next = reader.NextFrame();
    // At the end of a looping clip the lap goes up, since picture times start over. A failed
    // rewind becomes the error handled below.
    if (next && !next->has_value() && loop_) {
      ++lap;
      if (Result<void> rewound = reader.Rewind(); !rewound)
        next = rewound.error();
      else
        continue;
    }
    std::unique_lock lock(mutex_);
    if (!next) {
      error_ = next.error().message;
      return;
    }
    if (!next->has_value()) return;
    changed_.wait(lock, [&] { return stopping_ || frames_.size() < kFramesAhead; });
    if (stopping_) return;
    frames_.push_back({*std::move(next).value(), lap});
    lock.unlock();
    changed_.notify_all();
  }
}

std::optional<Result<OpenedClip>> DecodeWorker::TakeOpened(bool wait) {
  std::unique_lock lock(mutex_);
  if (wait) changed_.wait_for(lock, kLongestWait, [&] { return opened_.has_value(); });
  if (!opened_.has_value() || opened_taken_) return std::nullopt;
  // A moved-from optional still holds a value, so it is this flag that makes a second call return
  // nothing.
  opened_taken_ = true;
  return std::move(opened_);
}

bool DecodeWorker::Due(const LapFrame& frame, int lap, double time) const {
  // Lap counts before time: at lap 1, time 0, a picture of lap 0 at 9.9 s is due, but one of lap 1
  // at 0.04 s is not.
  return frame.lap < lap || (frame.lap == lap && frame.frame.time <= time + 1e-6);
}

std::optional<LapFrame> DecodeWorker::TakeDue(int lap, double time, bool wait) {
  std::optional<LapFrame> due;
  // Fixed once, so that repeated wake-ups cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  std::unique_lock lock(mutex_);
  for (;;) {
    bool took = false;
    while (!frames_.empty() && Due(frames_.front(), lap, time)) {
      due = std::move(frames_.front());
      frames_.pop_front();
      took = true;
    }
    if (took) changed_.notify_all();  // room for the thread
    // A picture still queued here is later than the time asked for, so nothing due can follow it;
    // after the end nothing follows at all.
    const bool decodedPast = !frames_.empty() || ended_;
    if (!wait || decodedPast) return due;
    if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) return due;
  }
}

std::optional<std::string> DecodeWorker::TakeError() {
  std::lock_guard lock(mutex_);
  return std::exchange(error_, std::nullopt);
}

bool DecodeWorker::ended() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

}  // namespace engine::internal
