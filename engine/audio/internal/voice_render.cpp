#include "engine/audio/internal/voice_render.h"

#include <algorithm>
#include <cstdint>

namespace engine::internal {
namespace {

constexpr float kFractionScale = 1.0f / static_cast<float>(kOneFrame);

// Frame `index` as a stereo pair: a mono clip feeds both sides, channels past two are left out.
// kChannels is 1, 2, or 0 for any other count (then `channels` says how many).
template <int kChannels>
inline void ReadFrame(const float* samples, int channels, std::int64_t index, float& left,
                      float& right) {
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

// A stretch of output frames inside which the clip does not run out and the gain either holds
// (kGlide false) or glides without reaching its target early.
template <int kChannels, bool kResample, bool kGlide>
void MixStretch(Voice& voice, float* out, int frames) {
  const ClipSamples& clip = *voice.clip;
  const float* samples = clip.samples.data();
  const int channels = clip.channels;
  const GainRamp& ramp = voice.gain;
  float gain = ramp.value;
  if constexpr (!kResample) {
    const std::int64_t first = static_cast<std::int64_t>(voice.position >> kFractionBits);
    for (int i = 0; i < frames; ++i) {
      float left, right;
      ReadFrame<kChannels>(samples, channels, first + i, left, right);
      if constexpr (kGlide) gain = ramp.At(i);
      out[2 * i] += gain * left;
      out[2 * i + 1] += gain * right;
    }
    voice.position += static_cast<std::uint64_t>(frames) << kFractionBits;
  } else {
    const std::int64_t last = clip.frames - 1;
    std::uint64_t position = voice.position;
    for (int i = 0; i < frames; ++i) {
      const auto index = static_cast<std::int64_t>(position >> kFractionBits);
      const float fraction = static_cast<float>(position & (kOneFrame - 1)) * kFractionScale;
      float left, right, nextLeft, nextRight;
      ReadFrame<kChannels>(samples, channels, index, left, right);
      ReadFrame<kChannels>(samples, channels, std::min(index + 1, last), nextLeft, nextRight);
      if constexpr (kGlide) gain = ramp.At(i);
      out[2 * i] += gain * (left + fraction * (nextLeft - left));
      out[2 * i + 1] += gain * (right + fraction * (nextRight - right));
      position += voice.step;
    }
    voice.position = position;
  }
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

// Output frames left before the clip runs out.
std::int64_t FramesBeforeEnd(const Voice& voice) {
  const std::uint64_t end = static_cast<std::uint64_t>(voice.clip->frames) << kFractionBits;
  if (voice.position >= end) return 0;
  return static_cast<std::int64_t>((end - voice.position + voice.step - 1) / voice.step);
}

bool Ended(const Voice& voice) {
  return FramesBeforeEnd(voice) == 0 || (voice.stopping && voice.gain.silent());
}

}  // namespace

bool MixVoice(Voice& voice, float* out, int frames) {
  const bool resample = voice.step != kOneFrame;
  for (int done = 0; done < frames && !Ended(voice);) {
    int stretch = static_cast<int>(std::min<std::int64_t>(frames - done, FramesBeforeEnd(voice)));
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
