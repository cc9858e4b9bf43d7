/*
 * Turns a stored number into a curve, falling back to linear outside the name table, and gets a
 * volume by shaping the clamped velocity's fraction of 127 with a square root, a square or
 * nothing.
 */
#include "instrument/velocity_curve.h"

#include <algorithm>
#include <cmath>

namespace pianino {

namespace {

constexpr int kLoudest = 127;

}  // namespace

VelocityCurve VelocityCurveFrom(int stored) {
  if (stored < 0 || stored >= static_cast<int>(kVelocityCurveNames.size())) {
    return VelocityCurve::kLinear;
  }
  return static_cast<VelocityCurve>(stored);
}

float VoiceVolume(VelocityCurve curve, int velocity) {
  const float x = static_cast<float>(std::clamp(velocity, 0, kLoudest)) / kLoudest;
  switch (curve) {
    case VelocityCurve::kSoft:
      return std::sqrt(x);
    case VelocityCurve::kHard:
      return x * x;
    case VelocityCurve::kLinear:
      break;
  }
  return x;
}

}  // namespace pianino
