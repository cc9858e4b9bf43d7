#include "engine/audio/internal/voice_render.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The loops below are written for the vectoriser (this file is built with -O3): each reads
// locals and __restrict pointers only, so that no store into the block can be taken to change
// the clip, the gain or the position, and the gain of a glide is computed from the frame's
// index rather than carried from frame to frame.

// Every stretch mixer is built for the x86-64 baseline (SSE2) and again for AVX2, and the loader
// picks one for the machine when the program starts; the loops are inlined into them so that
// each is built for both. Not FMA: contracting a product and a sum would round differently
// from the baseline build. ThreadSanitizer builds go without: it instruments the resolver that
// picks a clone, which runs while the program is loaded, before the sanitizer's runtime is up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define PIANINO_EACH_TARGET __attribute__((target_clones("avx2", "default")))
#else
#define PIANINO_EACH_TARGET
#endif
#define PIANINO_INLINED [[gnu::always_inline]] inline

namespace engine::internal {
namespace {

constexpr float kFractionScale = 1.0f / static_cast<float>(kOneFrame);
// Resampled stretches go in chunks of this many frames: first every frame's clip frames and
// weight, then the samples, so that the first loop vectorises whether or not the second does.
constexpr int kChunk = 64;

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
inline void ReadFrame(const Sample* __restrict samples, int channels, std::int64_t index,
                      float& left, float& right) {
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

template <int kChannels, bool kGlide, typename Sample>
PIANINO_INLINED void AddSameRate(const Sample* __restrict samples, int channels,
                                 StretchGain<kGlide> gain, float* __restrict out, int frames) {
  for (int i = 0; i < frames; ++i) {
    float left, right;
    ReadFrame<kChannels>(samples, channels, i, left, right);
    const float g = gain.At(i);
    out[2 * i] += g * left;
    out[2 * i + 1] += g * right;
  }
}

#if defined(__SSE2__)
// Four adjacent samples as Value gives them.
inline __m128 LoadFour(const float* from) {
  return _mm_loadu_ps(from);
}
inline __m128 LoadFour(const std::int16_t* from) {
  const __m128i packed = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
  // Each value doubled into a 32-bit lane, then shifted down with its sign: SSE2 has no
  // sign-extending load.
  const __m128i wide = _mm_srai_epi32(_mm_unpacklo_epi16(packed, packed), 16);
  return _mm_cvtepi32_ps(wide);
}

// Stereo frames whose next clip frame is in the clip: a frame and its next are four adjacent
// samples, one load, and two output frames go per step. Same operations in the same order as
// the scalar loop, so the same results.
template <typename Sample>
PIANINO_INLINED void AddAdjacentStereo(const Sample* __restrict from,
                                       const std::int32_t* __restrict here,
                                       const float* __restrict weight, const float* __restrict gain,
                                       float* __restrict out, int count) {
  // The two frames' values side by side, each twice: {a, a, b, b}.
  const auto pairs = [](const float* values) {
    const __m128 two = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(values)));
    return _mm_unpacklo_ps(two, two);
  };
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    const __m128 first = LoadFour(from + 2 * here[i]);       // l0 r0 next-l0 next-r0
    const __m128 second = LoadFour(from + 2 * here[i + 1]);  // l1 r1 next-l1 next-r1
    const __m128 now = _mm_movelh_ps(first, second);
    const __m128 next = _mm_movehl_ps(second, first);
    const __m128 mixed = _mm_add_ps(now, _mm_mul_ps(pairs(weight + i), _mm_sub_ps(next, now)));
    const __m128 sum = _mm_add_ps(_mm_loadu_ps(out + 2 * i), _mm_mul_ps(pairs(gain + i), mixed));
    _mm_storeu_ps(out + 2 * i, sum);
  }
  for (; i < count; ++i) {
    float left, right, nextLeft, nextRight;
    ReadFrame<2>(from, 2, here[i], left, right);
    ReadFrame<2>(from, 2, here[i] + 1, nextLeft, nextRight);
    out[2 * i] += gain[i] * (left + weight[i] * (nextLeft - left));
    out[2 * i + 1] += gain[i] * (right + weight[i] * (nextRight - right));
  }
}
#endif

// Linear interpolation between each frame's clip frame and the next; the last frame of the clip
// is its own next.
template <int kChannels, bool kGlide, typename Sample>
PIANINO_INLINED void AddResampled(const Sample* __restrict samples, int channels,
                                  std::int64_t lastFrame, std::uint64_t position,
                                  std::uint64_t step, StretchGain<kGlide> gain,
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
    const Sample* __restrict from = samples + base * (kChannels == 0 ? channels : kChannels);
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
template <typename Sample, int kChannels, bool kResample, bool kGlide>
PIANINO_EACH_TARGET void MixStretch(Voice& voice, float* out, int frames) {
  const ClipSamples& clip = *voice.clip;
  const StretchGain<kGlide> gain(voice.gain, kRawScale<Sample>);
  const auto first = static_cast<std::int64_t>(voice.position >> kFractionBits);
  const Sample* samples = SamplesOf<Sample>(clip);
  if constexpr (!kResample) {
    AddSameRate<kChannels>(samples + first * clip.channels, clip.channels, gain, out, frames);
  } else {
    AddResampled<kChannels>(samples, clip.channels, clip.frames - 1, voice.position, voice.step,
                            gain, out, frames);
  }
  voice.position += voice.step * static_cast<std::uint64_t>(frames);
  if constexpr (kGlide) voice.gain.Advance(frames);
}

using StretchMixer = void (*)(Voice&, float*, int);

template <typename Sample, int kChannels>
constexpr StretchMixer kStretchMixers[2][2] = {
    {&MixStretch<Sample, kChannels, false, false>, &MixStretch<Sample, kChannels, false, true>},
    {&MixStretch<Sample, kChannels, true, false>, &MixStretch<Sample, kChannels, true, true>},
};

template <typename Sample>
StretchMixer ChooseStretchMixer(int channels, bool resample, bool glide) {
  switch (channels) {
    case 1:
      return kStretchMixers<Sample, 1>[resample][glide];
    case 2:
      return kStretchMixers<Sample, 2>[resample][glide];
    default:
      return kStretchMixers<Sample, 0>[resample][glide];
  }
}

StretchMixer ChooseStretchMixer(const ClipSamples& clip, bool resample, bool glide) {
  return clip.is16Bit() ? ChooseStretchMixer<std::int16_t>(clip.channels, resample, glide)
                        : ChooseStretchMixer<float>(clip.channels, resample, glide);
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

// Asks for the clip samples of the voice's next block of `frames` now, so that they are in the
// cache by then: each voice reads a stream of its own, more streams than the hardware
// prefetcher follows, and the mix of the other voices hides the wait.
void PrefetchNextBlock(const Voice& voice, int frames) {
  constexpr std::size_t kLine = 64;
  const ClipSamples& clip = *voice.clip;
  const std::size_t frameBytes = static_cast<std::size_t>(clip.channels) *
                                 (clip.is16Bit() ? sizeof(std::int16_t) : sizeof(float));
  const auto* samples = clip.is16Bit() ? static_cast<const void*>(clip.pcm16.data())
                                       : static_cast<const void*>(clip.samples.data());
  const std::uint64_t first = voice.position >> kFractionBits;
  const std::uint64_t last = std::min<std::uint64_t>(
      (voice.position + voice.step * static_cast<std::uint64_t>(frames)) >> kFractionBits,
      static_cast<std::uint64_t>(clip.frames - 1));
  const char* from = static_cast<const char*>(samples) + first * frameBytes;
  const char* to = static_cast<const char*>(samples) + (last + 1) * frameBytes;
  for (const char* line = from; line < to; line += kLine) __builtin_prefetch(line);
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
      ChooseStretchMixer(*voice.clip, resample, glide)(voice, out + 2 * done, stretch);
    }
    done += stretch;
  }
  if (Ended(voice)) return true;
  PrefetchNextBlock(voice, frames);
  return false;
}

}  // namespace engine::internal
