#include "engine/audio/internal/voice_render.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/internal/resampled_stereo.h"
#include "engine/audio/internal/voice_loop.h"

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

// Linear interpolation between each frame's clip frame and the next; the last frame of the clip
// is its own next. Frames `first` to `frames` of the stretch; `position` is frame `first`'s.
template <int kChannels, bool kGlide, typename Sample>
PIANINO_INLINED void AddResampled(const Sample* __restrict samples, int channels,
                                  std::int64_t lastFrame, std::uint64_t position,
                                  std::uint64_t step, StretchGain<kGlide> gain,
                                  float* __restrict out, int first, int frames) {
  for (int i = first; i < frames; ++i, position += step) {
    const auto at = static_cast<std::int64_t>(position >> kFractionBits);
    float left, right, nextLeft, nextRight;
    ReadFrame<kChannels>(samples, channels, at, left, right);
    ReadFrame<kChannels>(samples, channels, std::min(at + 1, lastFrame), nextLeft, nextRight);
    const float weight = WeightOf(position);
    const float g = gain.At(i);
    out[2 * i] += g * (left + weight * (nextLeft - left));
    out[2 * i + 1] += g * (right + weight * (nextRight - right));
  }
}

// How many of the voice's next `frames` frames (at most) have their clip frame's next in the
// clip. Divides only in the stretch that reaches the clip's last frame.
int FramesBeforeLastClipFrame(const Voice& voice, int frames) {
  const std::uint64_t lastFrameStart = static_cast<std::uint64_t>(voice.clip->frames - 1)
                                       << kFractionBits;
  const std::uint64_t last = voice.position + voice.step * static_cast<std::uint64_t>(frames - 1);
  if (last < lastFrameStart) return frames;
  if (voice.position >= lastFrameStart) return 0;
  return static_cast<int>((lastFrameStart - voice.position + voice.step - 1) / voice.step);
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
    int inner = 0;  // frames left to the vector loop
    if constexpr (kChannels == 2) {
      inner = FramesBeforeLastClipFrame(voice, frames);
      if (inner > 0) AddResampledStereo(samples, voice.position, voice.step, gain, out, inner);
    }
    AddResampled<kChannels>(samples, clip.channels, clip.frames - 1,
                            voice.position + voice.step * static_cast<std::uint64_t>(inner),
                            voice.step, gain, out, inner, frames);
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
  return Ended(voice);
}

void PrefetchClipBlock(const Voice& voice, int frames) {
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

}  // namespace engine::internal
