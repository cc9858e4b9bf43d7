#pragma once
// A gain that glides to its target in a straight line instead of jumping, so that no change of
// volume is ever a step in the waveform. Audio thread only.
//
// Gains inside a glide are counted back from the target, so the last frame of a glide is the
// target exactly and a glide split across blocks is the same line as one in a single block.

namespace engine::internal {

struct GainRamp {
  float value = 1.0f;  // the gain of the last frame mixed
  float target = 1.0f;
  float delta = 0.0f;  // change per frame while gliding
  int framesLeft = 0;

  void GlideTo(float to, int frames) {
    target = to;
    framesLeft = to == value ? 0 : frames;
    delta = framesLeft > 0 ? (to - value) / static_cast<float>(frames) : 0.0f;
  }
  // The gain of frame i (from 0) of the glide's remaining frames.
  float At(int i) const { return target - delta * static_cast<float>(framesLeft - 1 - i); }
  void Advance(int frames) {
    framesLeft = framesLeft > frames ? framesLeft - frames : 0;
    value = target - delta * static_cast<float>(framesLeft);
  }
  bool gliding() const { return framesLeft > 0; }
  bool silent() const { return !gliding() && value == 0.0f; }
};

}  // namespace engine::internal
