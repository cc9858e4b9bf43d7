#include "engine/audio/internal/voice_render.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The loops below are written for the vectoriser (this file is built with -O3): each reads
// locals and __restrict pointers only, so that no store into the block can be taken to change
// the clip, the gain or the position, and the gain of a glide is computed from the frame's
// index rather than carried from frame to frame.

namespace engine::internal {
namespace {

constexpr float kFractionScale = 1.0f / static_cast<float>(kOneFrame);
// Resampled stretches go in chunks of this many frames: first every frame's clip frames and
// weight, then the samples, so that the first loop vectorises whether or not the second does.
constexpr int kChunk = 64;

// The gain of each frame of a stretch: held (kGlide false) or on the glide's straight line,
// counted back from the target exactly as GainRamp::At does.
template <bool kGlide>
struct StretchGain {
  explicit StretchGain(const GainRamp& ramp)
      : value(ramp.value), target(ramp.target), delta(ramp.delta), last(ramp.framesLeft - 1) {}
  float At(int i) const {
    if constexpr (kGlide) return target - delta * static_cast<float>(last - i);
    return value;
  }
  const float value, target, delta;
  const int last;
};

// Frame `index` as a stereo pair: a mono clip feeds both sides, channels past two are left out.
// kChannels is 1, 2, or 0 for any other count (then `channels` says how many).
template <int kChannels>
inline void ReadFrame(const float* __restrict samples, int channels, std::int64_t index,
                      float& left, float& right) {
  if constexpr (kChannels == 1) {
    left = right = samples[index];
  } else if constexpr (kChannels == 2) {
    left = samples[2 * index];
    right = samples[2 * index + 1];
  } else {
    left = samples[index * channels];
    right = samples[index * channels + 1];
  }
}

template <int kChannels, bool kGlide>
void AddSameRate(const float* __restrict samples, int channels, StretchGain<kGlide> gain,
                 float* __restrict out, int frames) {
  for (int i = 0; i < frames; ++i) {
    float left, right;
    ReadFrame<kChannels>(samples, channels, i, left, right);
    const float g = gain.At(i);
    out[2 * i] += g * left;
    out[2 * i + 1] += g * right;
  }
}

#if defined(__SSE2__)
// Stereo frames whose next clip frame is in the clip: a frame and its next are four adjacent
// floats, one load, and two output frames go per step. Same operations in the same order as
// the scalar loop, so the same results.
void AddAdjacentStereo(const float* __restrict from, const std::int32_t* __restrict here,
                       const float* __restrict weight, const float* __restrict gain,
                       float* __restrict out, int count) {
  // The two frames' values side by side, each twice: {a, a, b, b}.
  const auto pairs = [](const float* values) {
    const __m128 two = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(values)));
    return _mm_unpacklo_ps(two, two);
  };
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    const __m128 first = _mm_loadu_ps(from + 2 * here[i]);       // l0 r0 next-l0 next-r0
    const __m128 second = _mm_loadu_ps(from + 2 * here[i + 1]);  // l1 r1 next-l1 next-r1
    const __m128 now = _mm_movelh_ps(first, second);
    const __m128 next = _mm_movehl_ps(second, first);
    const __m128 mixed = _mm_add_ps(now, _mm_mul_ps(pairs(weight + i), _mm_sub_ps(next, now)));
    const __m128 sum = _mm_add_ps(_mm_loadu_ps(out + 2 * i), _mm_mul_ps(pairs(gain + i), mixed));
    _mm_storeu_ps(out + 2 * i, sum);
  }
  for (; i < count; ++i) {
    const float* frame = from + 2 * here[i];
    out[2 * i] += gain[i] * (frame[0] + weight[i] * (frame[2] - frame[0]));
    out[2 * i + 1] += gain[i] * (frame[1] + weight[i] * (frame[3] - frame[1]));
  }
}
#endif

// Linear interpolation between each frame's clip frame and the next; the last frame of the clip
// is its own next.
template <int kChannels, bool kGlide>
void AddResampled(const float* __restrict samples, int channels, std::int64_t lastFrame,
                  std::uint64_t position, std::uint64_t step, StretchGain<kGlide> gain,
                  float* __restrict out, int frames) {
  for (int done = 0; done < frames; done += kChunk) {
    const int count = std::min(kChunk, frames - done);
    const auto base = static_cast<std::int64_t>(position >> kFractionBits);
    const auto lastOffset = static_cast<std::int32_t>(
        std::min<std::int64_t>(lastFrame - base, std::numeric_limits<std::int32_t>::max()));
    // Offsets from `base` stay small: a chunk spans at most kChunk * step clip frames.
    std::int32_t here[kChunk];
    float weight[kChunk], gains[kChunk];
    // Stepped rather than multiplied: a 64-bit add vectorises well, a 64-bit product does not.
    std::uint64_t at = position;
    for (int i = 0; i < count; ++i) {
      here[i] = static_cast<std::int32_t>(static_cast<std::int64_t>(at >> kFractionBits) - base);
      weight[i] = static_cast<float>(static_cast<std::uint32_t>(at)) * kFractionScale;
      gains[i] = gain.At(done + i);
      at += step;
    }
    const float* __restrict from = samples + base * (kChannels == 0 ? channels : kChannels);
    float* __restrict to = out + 2 * done;
    position = at;
#if defined(__SSE2__)
    // Positions only grow, so the chunk's last frame tells whether any frame is the clip's last.
    if (kChannels == 2 && here[count - 1] < lastOffset) {
      AddAdjacentStereo(from, here, weight, gains, to, count);
      continue;
    }
#endif
    for (int i = 0; i < count; ++i) {
      float left, right, nextLeft, nextRight;
      ReadFrame<kChannels>(from, channels, here[i], left, right);
      ReadFrame<kChannels>(from, channels, std::min(here[i] + 1, lastOffset), nextLeft, nextRight);
      to[2 * i] += gains[i] * (left + weight[i] * (nextLeft - left));
      to[2 * i + 1] += gains[i] * (right + weight[i] * (nextRight - right));
    }
  }
}

// A stretch of output frames inside which the clip does not run out and the gain either holds
// (kGlide false) or glides without reaching its target early.
template <int kChannels, bool kResample, bool kGlide>
void MixStretch(Voice& voice, float* out, int frames) {
  const ClipSamples& clip = *voice.clip;
  const StretchGain<kGlide> gain(voice.gain);
  const auto first = static_cast<std::int64_t>(voice.position >> kFractionBits);
  if constexpr (!kResample) {
    const float* samples = clip.samples.data() + first * clip.channels;
    AddSameRate<kChannels>(samples, clip.channels, gain, out, frames);
  } else {
    AddResampled<kChannels>(clip.samples.data(), clip.channels, clip.frames - 1, voice.position,
                            voice.step, gain, out, frames);
  }
  voice.position += voice.step * static_cast<std::uint64_t>(frames);
  if constexpr (kGlide) voice.gain.Advance(frames);
}

using StretchMixer = void (*)(Voice&, float*, int);

template <int kChannels>
constexpr StretchMixer kStretchMixers[2][2] = {
    {&MixStretch<kChannels, false, false>, &MixStretch<kChannels, false, true>},
    {&MixStretch<kChannels, true, false>, &MixStretch<kChannels, true, true>},
};

StretchMixer ChooseStretchMixer(int channels, bool resample, bool glide) {
  switch (channels) {
    case 1:
      return kStretchMixers<1>[resample][glide];
    case 2:
      return kStretchMixers<2>[resample][glide];
    default:
      return kStretchMixers<0>[resample][glide];
  }
}

std::uint64_t ClipEnd(const Voice& voice) {
  return static_cast<std::uint64_t>(voice.clip->frames) << kFractionBits;
}

// Output frames before the clip runs out, at most `limit`. Divides only in the block where the
// clip ends, not in every block of every voice.
int FramesBeforeEnd(const Voice& voice, int limit) {
  const std::uint64_t end = ClipEnd(voice);
  if (voice.position >= end) return 0;
  const std::uint64_t room = end - voice.position;
  std::uint64_t span = 0;
  if (__builtin_mul_overflow(voice.step, static_cast<std::uint64_t>(limit - 1), &span) ||
      room > span) {
    return limit;
  }
  return static_cast<int>((room + voice.step - 1) / voice.step);
}

bool Ended(const Voice& voice) {
  return voice.position >= ClipEnd(voice) || (voice.stopping && voice.gain.silent());
}

}  // namespace

bool MixVoice(Voice& voice, float* out, int frames) {
  const bool resample = voice.step != kOneFrame;
  for (int done = 0; done < frames && !Ended(voice);) {
    int stretch = FramesBeforeEnd(voice, frames - done);
    const bool glide = voice.gain.gliding();
    if (glide) stretch = std::min(stretch, voice.gain.framesLeft);
    if (!glide && voice.gain.value == 0.0f) {
      voice.position += voice.step * static_cast<std::uint64_t>(stretch);  // muted: keep time only
    } else {
      ChooseStretchMixer(voice.clip->channels, resample, glide)(voice, out + 2 * done, stretch);
    }
    done += stretch;
  }
  return Ended(voice);
}

}  // namespace engine::internal
