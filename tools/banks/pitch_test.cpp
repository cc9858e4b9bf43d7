/*
 * Feeds synthetic tones of known pitch to SpectralPeakHz and checks what it finds. Errors are
 * compared in cents, so one tolerance means the same in the bass and the treble.
 */
#include "tools/banks/pitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace banks {
namespace {

constexpr int kRate = 48000;

// A decaying string tone whose upper partials run sharp (stretched) and are louder than the
// fundamental, as on a piano's bass strings.
std::vector<float> StretchedTone(double fundamentalHz, double seconds) {
  constexpr double kInharmonicity = 0.0004;
  std::vector<float> tone(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < tone.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double sum = 0.0;
    for (int partial = 1; partial <= 8; ++partial) {
      // Partial 8 comes out about 22 cents sharp of a whole multiple. Partial 1 is itself raised
      // by about 0.35 cents, which the 0.5 cent tolerance has to cover.
      double hz = partial * fundamentalHz * std::sqrt(1.0 + kInharmonicity * partial * partial);
      double level = partial == 1 ? 0.2 : 0.5 / partial;
      sum += level * std::sin(2.0 * M_PI * hz * t);
    }
    tone[i] = static_cast<float>(sum * std::exp(-t));
  }
  return tone;
}

TEST(PitchTest, FindsTheFundamentalNearItsNominalPitch) {
  struct Case {
    double nominalHz;
    double offCents;
  };
  // Flat, sharp and exact cases, all inside the 50 cents that the search covers.
  const Case cases[] = {
      {65.406, 0.0}, {65.406, -9.0}, {261.626, 4.5}, {440.0, 25.0}, {987.767, -30.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nominalHz << " Hz " << c.offCents << " cents");
    double actualHz = c.nominalHz * std::exp2(c.offCents / 1200.0);
    // 1.3 s is the length of the stretch that TuningErrorCents measures.
    double measured = SpectralPeakHz(StretchedTone(actualHz, 1.3), kRate, c.nominalHz);
    EXPECT_NEAR(1200.0 * std::log2(measured / actualHz), 0.0, 0.5);
  }
}

TEST(PitchTest, RejectsStretchesItCannotTransform) {
  // Covers the lower limit: an empty stretch has fewer than 2 samples.
  EXPECT_THROW(SpectralPeakHz({}, kRate, 440.0), std::invalid_argument);
}

}  // namespace
}  // namespace banks
