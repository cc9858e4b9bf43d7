// Checks the rendered sample banks as the keyboard will load them from the build's resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pianino/build_tree.h"
#include "tools/banks/bank_renderer.h"
#include "tools/banks/note_names.h"
#include "tools/banks/pitch.h"
#include "tools/banks/render_settings.h"
#include "tools/banks/wav_file.h"

namespace banks {
namespace {

constexpr int kFullScale = 32767;
constexpr int kSilenceLimit = 328;  // -40 dBFS: a note quieter than this has not been played
constexpr double kToleranceCents = 10.0;
constexpr double kShortestTopNoteSeconds = 0.5;  // c8 sounds 0.73 s

const std::filesystem::path kNotesFolder =
    std::filesystem::path(pianino::build::kGeneratedResources) / "Notes";

// Widening to int before std::abs lets -32768 become 32768, a value that 16 bits cannot hold.
int PeakOf(const WavContents& wav) {
  int peak = 0;
  for (std::int16_t sample : wav.samples) peak = std::max(peak, std::abs(int{sample}));
  return peak;
}

StereoAudio ToAudio(const WavContents& wav) {
  StereoAudio audio;
  audio.sampleRate = wav.sampleRate;
  // Dividing by 32768 maps the 16-bit range onto -1.0 up to just below 1.0.
  for (std::int16_t sample : wav.samples) audio.samples.push_back(sample / 32768.0f);
  return audio;
}

// The parameter is the bank's folder name, as SamplePath expects it.
class SampleBankTest : public testing::TestWithParam<const char*> {};

TEST_P(SampleBankTest, EveryNoteIsAPlayableStereoSample) {
  for (int midiNote = kFirstNote; midiNote <= kLastNote; ++midiNote) {
    std::filesystem::path path = SamplePath(kNotesFolder, GetParam(), midiNote);
    SCOPED_TRACE(path.string());
    WavContents wav;
    ASSERT_NO_THROW(wav = ReadWav16(path)) << "build the sample_banks target first";
    EXPECT_EQ(wav.sampleRate, 48000);
    ASSERT_EQ(wav.channels, 2);
    // The top of the piano dies away before the key is let go; its tail is trimmed there.
    const double shortest = midiNote <= kLastKeyboardNote ? kHoldSeconds : kShortestTopNoteSeconds;
    EXPECT_GE(wav.samples.size() / 2, static_cast<std::size_t>(shortest * 48000))
        << "shorter than the note can sound";
    int peak = PeakOf(wav);
    EXPECT_GT(peak, kSilenceLimit) << "silent";
    EXPECT_LT(peak, kFullScale) << "reaches full scale";
  }
}

// These names are spelled out apart from EffectBanks(), so a bank added or renamed there needs the
// same change here.
INSTANTIATE_TEST_SUITE_P(AllBanks, SampleBankTest,
                         testing::Values("classic", "phaser", "reverb", "delay", "chorus",
                                         "flanger"));

// Measures the files as written, so the bank gain and 16-bit rounding are included in the result.
TEST(DryBankTest, EveryNoteIsInTuneWithA440) {
  for (int midiNote = kFirstNote; midiNote <= kLastNote; ++midiNote) {
    std::filesystem::path path = SamplePath(kNotesFolder, "classic", midiNote);
    SCOPED_TRACE(path.string());
    WavContents wav;
    ASSERT_NO_THROW(wav = ReadWav16(path)) << "build the sample_banks target first";
    EXPECT_NEAR(TuningErrorCents(ToAudio(wav), midiNote), 0.0, kToleranceCents);
  }
}

}  // namespace
}  // namespace banks
