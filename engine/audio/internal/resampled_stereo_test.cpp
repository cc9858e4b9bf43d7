#include "engine/audio/internal/resampled_stereo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

namespace engine::internal {
namespace {

constexpr std::uint64_t kFrame = std::uint64_t{1} << 32;

// A place in a clip and a speed through it, from the start of a block.
struct Run {
  const char* name;
  std::uint64_t position;
  std::uint64_t step;
  int frames;
};

// 44.1 and 88.2 kHz into 48 kHz, a quarter and four times the speed, fractions about to carry,
// and frame counts that leave every remainder of the vector widths.
constexpr Run kRuns[] = {
    {"44.1 kHz", 0, 3946001203u, 256},
    {"88.2 kHz from mid-frame", 17 * kFrame + (kFrame >> 1), 7892002406u, 255},
    {"a quarter", 3 * kFrame + 0xFFFFFFFFu, kFrame / 4, 253},
    {"four times", kFrame - 1, 4 * kFrame + 12345, 61},
    {"one frame", 5 * kFrame + 0x80000000u, 3946001203u, 1},
    {"three frames", 0xFFFFFF00u, 3946001203u, 3},
    {"44.1 kHz, six past the eights", 9 * kFrame + 0xFFFFFFF0u, 3946001203u, 62},
};

template <typename Sample>
std::vector<Sample> NoiseClip(int samples) {
  std::mt19937 random(7);
  std::vector<Sample> clip(samples);
  for (Sample& sample : clip) {
    if constexpr (std::is_same_v<Sample, float>) {
      sample = std::uniform_real_distribution<float>(-1.0f, 1.0f)(random);
    } else {
      sample = static_cast<Sample>(std::uniform_int_distribution<int>(-32768, 32767)(random));
    }
  }
  return clip;
}

// The clip frames a run may read: each frame's and its next. A clip of just these lets the
// sanitizer build catch a form that reads further.
std::uint64_t FramesRead(const Run& run) {
  return ((run.position + run.step * static_cast<std::uint64_t>(run.frames - 1)) >> 32) + 2;
}

template <typename Sample, bool kGlide>
void ExpectEveryFormGivesTheFirstFormsBits() {
  GainRamp ramp;
  ramp.value = 0.2f;
  if constexpr (kGlide) ramp.GlideTo(0.7f, 300);
  const StretchGain<kGlide> gain(ramp, 0.5f);
  const auto forms = ResampledStereoForms<Sample, kGlide>();
  ASSERT_GE(forms.size(), 1u);
  for (const Run& run : kRuns) {
    SCOPED_TRACE(run.name);
    const std::vector<Sample> clip = NoiseClip<Sample>(2 * static_cast<int>(FramesRead(run)));
    // Outputs start from something, so that the forms must add rather than store.
    const std::vector<float> start(2 * run.frames + 8, 0.125f);
    std::vector<float> first = start;
    forms[0](clip.data(), run.position, run.step, gain, first.data(), run.frames);
    EXPECT_NE(first, start);
    for (std::size_t form = 1; form < forms.size(); ++form) {
      std::vector<float> out = start;
      forms[form](clip.data(), run.position, run.step, gain, out.data(), run.frames);
      EXPECT_EQ(out, first) << "form " << form;
    }
  }
}

TEST(ResampledStereoTest, EveryFormGivesTheSameBits) {
  ExpectEveryFormGivesTheFirstFormsBits<std::int16_t, false>();
  ExpectEveryFormGivesTheFirstFormsBits<std::int16_t, true>();
  ExpectEveryFormGivesTheFirstFormsBits<float, false>();
  ExpectEveryFormGivesTheFirstFormsBits<float, true>();
}

TEST(ResampledStereoTest, TheMachinesVectorFormsAreAmongTheForms) {
#if defined(__x86_64__)
  std::size_t expected = 2;
  if (__builtin_cpu_supports("avx2")) expected += __builtin_cpu_supports("avx512f") ? 2 : 1;
  EXPECT_EQ((ResampledStereoForms<std::int16_t, false>().size()), expected);
  EXPECT_EQ((ResampledStereoForms<float, true>().size()), expected);
#else
  GTEST_SKIP() << "vector forms are written for x86-64 only";
#endif
}

}  // namespace
}  // namespace engine::internal
