#pragma once
// Interleaved stereo float audio: what the piano renderer, the effects and the WAV files pass on.

#include <cstddef>
#include <span>
#include <vector>

namespace banks {

struct StereoAudio {
  static constexpr int kChannels = 2;

  int sampleRate = 0;          // frames per second
  std::vector<float> samples;  // left, right, left, ...; full scale is ±1

  std::size_t Frames() const { return samples.size() / kChannels; }
};

// Largest magnitude of any sample.
float Peak(std::span<const float> samples);
inline float Peak(const StereoAudio& audio) {
  return Peak(audio.samples);
}

void Scale(StereoAudio& audio, float gain);

// Cuts the audio after its last frame that is louder than `floorBelowPeakDb` (positive) under its
// peak, so a tail ends where it stops being heard instead of trailing silence.
void TrimTail(StereoAudio& audio, double floorBelowPeakDb);

// The average of both channels over [firstFrame, firstFrame + frameCount), clamped to the audio.
std::vector<float> MonoMix(const StereoAudio& audio, std::size_t firstFrame,
                           std::size_t frameCount);

// Amplitude ratio of a level in decibels.
double DecibelsToGain(double decibels);

}  // namespace banks
