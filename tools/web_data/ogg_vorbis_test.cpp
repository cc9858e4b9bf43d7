/*
 * Encodes WAV notes with EncodeOggVorbis, decodes both files through the engine's clip loader and
 * compares length, level and pitch. One test makes its own notes from summed sines, another takes
 * rendered notes where the build has them, and both judge them in ExpectSameNote. The last test
 * checks that an error names the file at fault.
 */
#include "tools/web_data/ogg_vorbis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/clip_loading.h"
#include "pianino/build_tree.h"
#include "tools/banks/pitch.h"
#include "tools/banks/stereo_audio.h"
#include "tools/banks/wav_file.h"
#include "tools/web_data/testing/scratch_folder.h"

namespace web_data {
namespace {

namespace fs = std::filesystem;
constexpr int kRate = 48000;

// A decaying note with its partials as a piano's, louder on the left than on the right.
banks::StereoAudio PianoLikeNote(double fundamentalHz, double seconds, float peak) {
  banks::StereoAudio note{kRate, {}};
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double sum = 0.0;
    for (int partial = 1; partial <= 6; ++partial) {
      // Partial k has 1/k of the fundamental's amplitude. The highest one used, 6 * 987.767 = 5927
      // Hz for b5, stays well below half the sample rate, so nothing aliases.
      sum += std::sin(2.0 * M_PI * partial * fundamentalHz * t) / partial;
    }
    // The ramp t * 200 reaches 1 after 5 ms (240 frames), so the note starts without a click; the
    // decay leaves about 5% of the level after 1.5 s.
    const auto value = static_cast<float>(sum * std::exp(-2.0 * t) * std::min(1.0, t * 200.0));
    note.samples.push_back(value);
    note.samples.push_back(0.7f * value);
  }
  // The height of the summed partials depends on how they line up, so the peak is set afterwards
  // by measuring it.
  banks::Scale(note, peak / banks::Peak(note));
  return note;
}

// Throws when the clip does not load, which fails the calling test with the loader's message. The
// buffer is sized as samples per channel times channels before the clip's data is fetched into it.
banks::StereoAudio Decoded(const fs::path& file) {
  engine::ClipResult clip = engine::LoadAudioClip(file);
  if (!clip) throw std::runtime_error(clip.error().message);
  banks::StereoAudio audio{(*clip)->frequency(), {}};
  audio.samples.resize(static_cast<std::size_t>((*clip)->samples()) * (*clip)->channels());
  (*clip)->GetData(audio.samples, 0);
  return audio;
}

// Full scale, 1.0, gives 0 dB and a peak of 0.5 gives about -6 dB; silence gives minus infinity.
double PeakDb(const banks::StereoAudio& audio) {
  return 20.0 * std::log10(banks::Peak(audio));
}

// The mean square runs over the samples of both channels together. Taking 10 * log10 of it equals
// 20 * log10 of its root, so the result compares directly with PeakDb.
double RmsDb(const banks::StereoAudio& audio) {
  double sum = 0.0;
  for (float sample : audio.samples) sum += static_cast<double>(sample) * sample;
  return 10.0 * std::log10(sum / static_cast<double>(audio.samples.size()));
}

// Measures from a tenth of a second in (frame 4800), well past the 5 ms attack of the synthetic
// notes. Audio passed here should last longer than a second.
double SustainHz(const banks::StereoAudio& audio, double nominalHz) {
  return banks::SpectralPeakHz(banks::MonoMix(audio, kRate / 10, kRate), audio.sampleRate,
                               nominalHz);
}

// What the page plays must be the note the WAV holds: as long, as loud and at its pitch. A lossy
// code moves the partials' phases, and with them the highest sample of a bright note a little.
void ExpectSameNote(const banks::StereoAudio& wav, const banks::StereoAudio& ogg,
                    double nominalHz) {
  EXPECT_EQ(ogg.sampleRate, wav.sampleRate);
  EXPECT_EQ(ogg.Frames(), wav.Frames());
  // 0.6 dB allows the peak to differ by about 7%, while the 0.1 dB for the RMS level allows only
  // about 1%, since shifted phases hardly change the energy.
  EXPECT_NEAR(PeakDb(ogg), PeakDb(wav), 0.6);
  EXPECT_NEAR(RmsDb(ogg), RmsDb(wav), 0.1);
  // 1200 * log2 of the ratio is the difference in cents; one cent at 440 Hz is about 0.25 Hz.
  EXPECT_NEAR(1200.0 * std::log2(SustainHz(ogg, nominalHz) / SustainHz(wav, nominalHz)), 0.0, 1.0);
}

TEST(OggVorbisTest, ANoteKeepsItsLengthLevelAndPitch) {
  struct Case {
    const char* name;
    double hz;
    float peak;
  };
  // The cases run from low and loud to high and quiet; a peak of 0.1 is -20 dB.
  const Case cases[] = {{"c2", 65.406, 0.7f}, {"a4", 440.0, 0.5f}, {"b5", 987.767, 0.1f}};
  const fs::path folder = ScratchFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const banks::StereoAudio note = PianoLikeNote(c.hz, 1.5, c.peak);
    banks::WriteWav16(folder / (std::string(c.name) + ".wav"), note);
    EncodeOggVorbis(folder / (std::string(c.name) + ".wav"),
                    folder / "ogg" / (std::string(c.name) + ".ogg"), kDefaultQuality);
    // The WAV is read back instead of comparing with `note`, so the rounding to 16 bits affects
    // both sides equally.
    ExpectSameNote(Decoded(folder / (std::string(c.name) + ".wav")),
                   Decoded(folder / "ogg" / (std::string(c.name) + ".ogg")), c.hz);
  }
}

// The rendered banks' own notes, where this build has them: C3 carries a strong octave, A4 is
// the tuning note, and the reverb's long tail is the hardest to keep.
TEST(OggVorbisTest, TheRenderedNotesKeepTheirLevelAndPitch) {
  struct Case {
    const char* note;
    double hz;
  };
  const Case cases[] = {
      {"classic/c3", 130.813}, {"classic/a4", 440.0}, {"reverb/a4", 440.0}, {"delay/b5", 987.767}};
  const fs::path notes = fs::path(pianino::build::kGeneratedResources) / "Notes";
  // One note stands for all the banks: without it the test is skipped, but if it exists and
  // another listed note is missing, the encoder throws and the test fails.
  if (!fs::is_regular_file(notes / "classic/a4.wav")) GTEST_SKIP() << "no banks in " << notes;
  const fs::path folder = ScratchFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const fs::path wav = notes / (std::string(c.note) + ".wav");
    const fs::path ogg = folder / (std::string(c.note) + ".ogg");
    EncodeOggVorbis(wav, ogg, kDefaultQuality);
    ExpectSameNote(Decoded(wav), Decoded(ogg), c.hz);
    // The Ogg file must be smaller than a fifth of the WAV; multiplying avoids the rounding of an
    // integer division.
    EXPECT_LT(fs::file_size(ogg) * 5, fs::file_size(wav));
  }
}

TEST(OggVorbisTest, AFileThatCannotBeReadOrWrittenIsNamed) {
  const fs::path folder = ScratchFolder();
  banks::WriteWav16(folder / "a4.wav", PianoLikeNote(440.0, 0.2, 0.5f));
  // A folder already bearing the output's name makes opening that path for writing fail.
  fs::create_directories(folder / "taken.ogg");
  struct Case {
    fs::path from, to;
    std::string named;
  };
  const Case cases[] = {
      {folder / "none.wav", folder / "none.ogg", "none.wav"},
      {folder / "a4.wav", folder / "taken.ogg", "taken.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    try {
      EncodeOggVorbis(c.from, c.to, kDefaultQuality);
      // Reached only when the encoder returns normally. ADD_FAILURE records the failure without
      // leaving the loop, so the next case still runs.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace web_data
