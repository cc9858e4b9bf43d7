#pragma once
// How hard a MIDI key is struck (its note-on velocity) sets its voice's volume through a curve
// the player chooses: linear, soft (a light touch already sounds loud) or hard (only a firm one
// does). On-screen and computer keys have no velocity and play at full volume.

#include <array>
#include <string_view>

namespace pianino {

enum class VelocityCurve { kLinear = 0, kSoft = 1, kHard = 2 };

inline constexpr std::array<std::string_view, 3> kVelocityCurveNames = {"linear", "soft", "hard"};

// The stored choice as a curve; an unknown number is linear.
VelocityCurve VelocityCurveFrom(int stored);

// The voice's volume 0..1 for a velocity 0..127 (values outside are clamped). Every curve gives
// 0 at 0 and 1 at 127 and rises in between.
float VoiceVolume(VelocityCurve curve, int velocity);

}  // namespace pianino
