#pragma once
// MasterLimiter: the last stage of the mix, so that chords do not clip. Voices are summed with no
// headroom (a note of the banks peaks at 0.71, 0.88 with the flanger), so a few notes together go
// past full scale.
//
// A peak limiter without look-ahead, so it adds no latency: it follows the peak level of the
// mix (up at once, down with a time constant of kReleaseSeconds) and scales each frame so that
// the level comes out as a smooth soft clip of it: unchanged up to kKnee, then bending towards
// kCeiling, which it never reaches. On the rising edge of a loud chord the waveform itself is
// soft-clipped; after the peak the gain holds and recovers slowly, so the chord is turned down
// rather than flattened. A single note never reaches the knee and passes bit for bit.
//
// Stereo-linked (one gain for both channels). State is one level; Process runs on the audio
// thread and never allocates.

namespace engine::internal {

class MasterLimiter {
 public:
  static constexpr float kKnee = 0.9f;  // levels up to here pass unchanged
  static constexpr float kCeiling = 0.99f;
  // Slower than a chord decays, so that the level stays above its crests and the gain does not
  // ripple with them.
  static constexpr double kReleaseSeconds = 1.0;

  explicit MasterLimiter(int sampleRate);

  // Limits `frames` interleaved stereo frames in place.
  void Process(float* data, int frames);

  // Below the knee with nothing to recover from: silence would pass through unchanged.
  bool resting() const { return level_ == 0.0f; }

  // The level a peak of `level` comes out at: the curve the limiter applies, for the tests.
  static float Shaped(float level);

 private:
  const float release_;  // the followed level's factor per frame while it falls
  float level_ = 0.0f;
};

}  // namespace engine::internal
