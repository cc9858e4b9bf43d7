#include "engine/audio/internal/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {

MasterLimiter::MasterLimiter(int sampleRate)
    : release_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * sampleRate)))) {}

float MasterLimiter::Shaped(float level) {
  if (level <= kKnee) return level;
  // Slope 1 at the knee, so the bend has no corner; tanh keeps it below the ceiling.
  constexpr float kRoom = kCeiling - kKnee;
  return kKnee + kRoom * std::tanh((level - kKnee) / kRoom);
}

void MasterLimiter::Process(float* data, int frames) {
  // The usual block: entered below the knee (the level is then 0, see below) and staying below
  // it, so every frame passes unchanged. One vectorised scan finds that; NaN counts as loud.
  if (level_ == 0.0f) {
    unsigned loud = 0;  // not bool, which keeps the loop scalar
    for (int i = 0; i < 2 * frames; ++i) loud |= !(std::abs(data[i]) <= kKnee);
    if (loud == 0) return;
  }
  for (int f = 0; f < frames; ++f) {
    float* frame = data + 2 * f;
    const float peak = std::max(std::abs(frame[0]), std::abs(frame[1]));
    level_ = std::max(peak, level_ * release_);
    // Below the knee the level no longer matters: from there only a peak above the knee can
    // raise it past the knee again, and the level would then be that peak. Dropping it keeps the
    // falling level out of the slow denormal range.
    if (level_ <= kKnee) {
      level_ = 0.0f;
      continue;
    }
    // Shaped(x) / x falls as x grows and level_ >= peak, so the frame comes out at most at
    // Shaped(level_), below the ceiling.
    const float gain = Shaped(level_) / level_;
    frame[0] *= gain;
    frame[1] *= gain;
  }
}

}  // namespace engine::internal
