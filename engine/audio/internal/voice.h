#pragma once
// One playing clip as the mixer sees it. The main thread allocates a Voice, hands it to the audio
// thread through the command queue and gets it back through the return queue once it has ended;
// only then is it freed, so the clip's last holder lets go on the main thread.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/clip.h"
#include "engine/audio/internal/gain_ramp.h"

namespace engine {

// Names the source a voice belongs to, so that volume and stop reach all of its voices.
// 0 belongs to no source.
using SourceId = std::uint64_t;

// What the main thread may read about a voice while it plays.
struct VoiceStatus {
  std::atomic<std::int64_t> frame{0};  // clip frames played, updated once per block
  std::atomic<bool> ended{false};      // set once by the audio thread, never cleared
};

}  // namespace engine

namespace engine::internal {

// Clip positions are 32.32 fixed point: exact for clips at the device rate, and a rate ratio
// that is off by at most 2^-32.
inline constexpr int kFractionBits = 32;
inline constexpr std::uint64_t kOneFrame = std::uint64_t{1} << kFractionBits;

struct Voice {
  std::shared_ptr<const ClipSamples> clip;  // never null
  std::shared_ptr<VoiceStatus> status;      // never null
  SourceId source = 0;
  bool primary = false;  // the one voice a source's Play owns (one-shots are not)
  float scale = 1.0f;    // the one-shot's volume scale; gain = source volume * scale

  // Audio thread only from here on.
  std::uint64_t position = 0;      // clip frames, 32.32
  std::uint64_t step = kOneFrame;  // clip frames per output frame, 32.32
  GainRamp gain;
  bool stopping = false;  // fading out, ends when silent
};

}  // namespace engine::internal
