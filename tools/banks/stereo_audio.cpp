/*
 * Level, trimming and mixing helpers for interleaved stereo samples, shared by the rendering and
 * pitch code. Scale and TrimTail change the audio in place.
 */
#include "tools/banks/stereo_audio.h"

#include <algorithm>
#include <cmath>

namespace banks {

float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

void Scale(StereoAudio& audio, float gain) {
  for (float& sample : audio.samples) sample *= gain;
}

void TrimTail(StereoAudio& audio, double floorBelowPeakDb) {
  // For silence the floor is 0 and no sample exceeds it, so the result is empty.
  const float floor = Peak(audio) * static_cast<float>(DecibelsToGain(-floorBelowPeakDb));
  auto loud = std::find_if(audio.samples.rbegin(), audio.samples.rend(),
                           [floor](float sample) { return std::abs(sample) > floor; });
  std::size_t keptSamples = audio.samples.rend() - loud;
  // Rounds up to whole frames: 5 kept samples become 3 frames, or 6 samples, so a pair is not
  // split.
  std::size_t keptFrames = (keptSamples + StereoAudio::kChannels - 1) / StereoAudio::kChannels;
  audio.samples.resize(keptFrames * StereoAudio::kChannels);
}

std::vector<float> MonoMix(const StereoAudio& audio, std::size_t firstFrame,
                           std::size_t frameCount) {
  // Clamped to the audio's length; a start beyond the end gives an empty mix.
  std::size_t end = std::min(audio.Frames(), firstFrame + frameCount);
  std::vector<float> mono;
  for (std::size_t frame = firstFrame; frame < end; ++frame) {
    const float* pair = &audio.samples[frame * StereoAudio::kChannels];
    mono.push_back(0.5f * (pair[0] + pair[1]));
  }
  return mono;
}

double DecibelsToGain(double decibels) {
  // Amplitude decibels: -20 gives 0.1 and -60 gives 0.001.
  return std::pow(10.0, decibels / 20.0);
}

}  // namespace banks
