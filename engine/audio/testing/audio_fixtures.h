#pragma once
// Helpers for the audio tests: clips with known contents and a recorder of log messages.

#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/platform/debug.h"

namespace engine::testing {

// A clip whose sample of frame f, channel c is value(f, c).
inline std::shared_ptr<AudioClip> MakeClip(int frames, int channels, int rate,
                                           const std::function<float(int, int)>& value) {
  ClipSamples data;
  data.channels = channels;
  data.frequency = rate;
  data.frames = frames;
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) data.samples.push_back(value(f, c));
  }
  return AudioClip::FromSamples("test", std::move(data));
}

inline std::shared_ptr<AudioClip> MakeSine(int frames, int channels, int rate, double hertz,
                                           float amplitude = 1.0f) {
  return MakeClip(frames, channels, rate, [=](int f, int) {
    return amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * f / rate));
  });
}

// Every message logged while it lives.
class CapturedLog {
 public:
  CapturedLog()
      : token_(Debug::logMessageReceived.Add(
            [this](const std::string& message, const std::string&, LogType type) {
              std::lock_guard lock(mutex_);
              entries_.push_back({message, type});
            })) {}
  ~CapturedLog() { Debug::logMessageReceived.Remove(token_); }

  struct Entry {
    std::string message;
    LogType type;
  };
  // How many messages of `type` contain `part`.
  int Count(LogType type, const std::string& part) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const Entry& entry : entries_) {
      if (entry.type == type && entry.message.find(part) != std::string::npos) ++count;
    }
    return count;
  }

 private:
  mutable std::mutex mutex_;  // decoding logs from worker threads
  std::vector<Entry> entries_;
  EventToken token_;
};

}  // namespace engine::testing
