#pragma once
// What the voice loops share: how they read a clip's samples (in either of their two forms),
// the interpolation weight of a clip position, the gain of each frame of a stretch.

#include <cstdint>
#include <type_traits>

#include "engine/audio/clip.h"
#include "engine/audio/internal/gain_ramp.h"
#include "engine/audio/internal/voice.h"

namespace engine::internal {

// A clip's sample as the loops read it: a 16-bit one as its integer, with the 1/32768 that makes
// it the float libsndfile gives folded into the gain (kRawScale). Scaling by a power of two is
// exact at every step, so both forms of a clip still mix to the same bits, one multiply fewer.
inline float Value(float sample) {
  return sample;
}
inline float Value(std::int16_t sample) {
  return static_cast<float>(sample);
}
template <typename Sample>
constexpr float kRawScale = std::is_same_v<Sample, float> ? 1.0f : kPcm16Scale;

template <typename Sample>
const Sample* SamplesOf(const ClipSamples& clip) {
  if constexpr (std::is_same_v<Sample, float>) {
    return clip.samples.data();
  } else {
    return clip.pcm16.data();
  }
}

// Frame `index` as a stereo pair: a mono clip feeds both sides, channels past two are left out.
// kChannels is 1, 2, or 0 for any other count (then `channels` says how many).
template <int kChannels, typename Sample>
[[gnu::always_inline]] inline void ReadFrame(const Sample* __restrict samples, int channels,
                                             std::int64_t index, float& left, float& right) {
  if constexpr (kChannels == 1) {
    left = right = Value(samples[index]);
  } else if constexpr (kChannels == 2) {
    left = Value(samples[2 * index]);
    right = Value(samples[2 * index + 1]);
  } else {
    left = Value(samples[index * channels]);
    right = Value(samples[index * channels + 1]);
  }
}

// How far a position is from its clip frame to the next, from 0 to 1: the fraction's top 24
// bits, all that a float holds, so that the vector loops convert it in one signed step.
inline constexpr int kWeightShift = kFractionBits - 24;
inline constexpr float kWeightScale = 0x1p-24f;
inline float WeightOf(std::uint64_t position) {
  static_assert(kFractionBits == 32, "the fraction is the low word");
  const auto fraction = static_cast<std::uint32_t>(position);
  return static_cast<float>(static_cast<std::int32_t>(fraction >> kWeightShift)) * kWeightScale;
}

// The gain of each frame of a stretch: held (kGlide false) or on the glide's straight line,
// counted back from the target exactly as GainRamp::At does, times `scale`, a power of two that
// turns the clip's raw samples into their values (see Value).
template <bool kGlide>
struct StretchGain {
  StretchGain(const GainRamp& ramp, float scale)
      : value(ramp.value * scale),
        target(ramp.target * scale),
        delta(ramp.delta * scale),
        last(ramp.framesLeft - 1) {}
  float At(int i) const {
    if constexpr (kGlide) return target - delta * static_cast<float>(last - i);
    return value;
  }
  const float value, target, delta;
  const int last;
};

}  // namespace engine::internal
