/*
 * Checks each curve at both ends, above the range and at one middle value, then the order between
 * the curves, and last the fallback for stored numbers.
 */
#include "instrument/velocity_curve.h"

#include <gtest/gtest.h>

#include <string>

namespace pianino {
namespace {

TEST(VelocityCurveTest, CurvesMeetAtTheEndsAndPartInBetween) {
  struct Case {
    VelocityCurve curve;
    float atHalf;  // velocity 64
  };
  const Case cases[] = {
      {VelocityCurve::kLinear, 64.0f / 127},
      {VelocityCurve::kSoft, 0.70987f},  // sqrt(64/127)
      {VelocityCurve::kHard, 0.25395f},  // (64/127)^2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kVelocityCurveNames[static_cast<int>(c.curve)]));
    EXPECT_EQ(VoiceVolume(c.curve, 0), 0.0f);
    EXPECT_EQ(VoiceVolume(c.curve, 127), 1.0f);
    EXPECT_EQ(VoiceVolume(c.curve, 200), 1.0f) << "clamped";
    EXPECT_NEAR(VoiceVolume(c.curve, 64), c.atHalf, 1e-4f);
    for (int velocity = 1; velocity <= 127; ++velocity) {
      ASSERT_GT(VoiceVolume(c.curve, velocity), VoiceVolume(c.curve, velocity - 1)) << velocity;
    }
  }
  // The ends are left out because the curves meet there; at 64 soft gives about 0.710, linear
  // 0.504 and hard 0.254.
  for (int velocity = 1; velocity < 127; ++velocity) {
    EXPECT_GT(VoiceVolume(VelocityCurve::kSoft, velocity),
              VoiceVolume(VelocityCurve::kLinear, velocity));
    EXPECT_LT(VoiceVolume(VelocityCurve::kHard, velocity),
              VoiceVolume(VelocityCurve::kLinear, velocity));
  }
}

TEST(VelocityCurveTest, StoredChoiceOutOfRangeIsLinear) {
  // With three names 2 is the last valid number, so 3 is the first to fall back.
  EXPECT_EQ(VelocityCurveFrom(2), VelocityCurve::kHard);
  EXPECT_EQ(VelocityCurveFrom(3), VelocityCurve::kLinear);
  EXPECT_EQ(VelocityCurveFrom(-1), VelocityCurve::kLinear);
}

}  // namespace
}  // namespace pianino
