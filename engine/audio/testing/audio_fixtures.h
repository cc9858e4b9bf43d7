#pragma once
// Helpers for the audio tests: clips with known contents, counting log messages.

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/platform/testing/log_capture.h"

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

// How many messages of `type` that `log` caught contain `part`.
inline int CountLogged(const LogCapture& log, LogType type, const std::string& part) {
  int count = 0;
  for (const std::string& message : log.Messages(type)) {
    if (message.find(part) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace engine::testing
