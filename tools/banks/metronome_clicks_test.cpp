/*
 * Renders both clicks and measures the resulting audio: length, peak level, pitch and the samples
 * at either end. It then compares the accent with the beat.
 */
#include "tools/banks/metronome_clicks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/banks/pitch.h"

namespace banks {
namespace {

TEST(MetronomeClicksTest, EachClickIsAShortBurstAtItsPitchAndLevel) {
  for (const ClickSound& click : {kAccentClick, kBeatClick}) {
    SCOPED_TRACE(click.frequencyHz);
    const StereoAudio audio = RenderClick(click);
    ASSERT_EQ(audio.sampleRate, 48000);
    // 0.04 s at 48000 frames per second makes 1920 frames.
    ASSERT_EQ(audio.Frames(), static_cast<std::size_t>(kClickSeconds * 48000));
    EXPECT_NEAR(20.0 * std::log10(Peak(audio)), click.peakDbfs, 0.01);
    const std::vector<float> mono = MonoMix(audio, 0, audio.Frames());
    EXPECT_NEAR(SpectralPeakHz(mono, audio.sampleRate, click.frequencyHz), click.frequencyHz,
                click.frequencyHz * 0.01);
    // No step at either end: a step is heard as a crackle of its own.
    EXPECT_LT(std::abs(mono.front()), 1e-3f);
    EXPECT_LT(std::abs(mono.back()), Peak(audio) * 1e-3f);
  }
}

TEST(MetronomeClicksTest, TheAccentStandsOutFromTheBeat) {
  // The levels lie 6 dB apart, a ratio of about 2.0, so 1.5 leaves room for rendering error and
  // still demands a clear difference.
  EXPECT_GT(Peak(RenderClick(kAccentClick)), 1.5f * Peak(RenderClick(kBeatClick)));
  EXPECT_GT(kAccentClick.frequencyHz, kBeatClick.frequencyHz);
}

}  // namespace
}  // namespace banks
