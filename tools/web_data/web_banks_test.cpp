/*
 * Runs WriteWebBanks on small trees of generated tones in a scratch folder. The first test
 * compares the returned names, counts and byte totals with the files on disk; the second covers
 * input folders that give no notes.
 */
#include "tools/web_data/web_banks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "tools/banks/stereo_audio.h"
#include "tools/banks/wav_file.h"
#include "tools/web_data/ogg_vorbis.h"
#include "tools/web_data/testing/scratch_folder.h"

namespace web_data {
namespace {

namespace fs = std::filesystem;

// One second of the same sine on both channels, peaking at 0.3; 48000 frames at 16 bits make about
// 192 kB, enough for the Ogg file to come out smaller.
void WriteTone(const fs::path& file, double hz) {
  banks::StereoAudio tone{48000, {}};
  for (int i = 0; i < 48000; ++i) {
    const auto value = static_cast<float>(0.3 * std::sin(2.0 * M_PI * hz * i / 48000.0));
    tone.samples.insert(tone.samples.end(), {value, value});
  }
  banks::WriteWav16(file, tone);
}

TEST(WebBanksTest, EachBankBecomesAFolderOfOggNotesOfTheSameNames) {
  const fs::path root = ScratchFolder();
  WriteTone(root / "Notes/classic/c#2.wav", 69.3);
  WriteTone(root / "Notes/classic/a4.wav", 440.0);
  WriteTone(root / "Notes/reverb/a4.wav", 440.0);
  // A subfolder within a bank has no .wav extension, so it must be neither encoded nor copied.
  fs::create_directories(root / "Notes/reverb/unused");

  const std::vector<BankSize> sizes =
      WriteWebBanks(root / "Notes", root / "web/Notes", kDefaultQuality);

  // Has to stop the test on a mismatch, because the loop below indexes `expected` by the size of
  // `sizes`.
  ASSERT_EQ(sizes.size(), 2u);
  // The banks must come in this order, by name; the files within a bank are only summed, so their
  // order does not matter.
  const struct {
    const char* effect;
    int notes;
    std::vector<const char*> files;
  } expected[] = {{"classic", 2, {"c#2.ogg", "a4.ogg"}}, {"reverb", 1, {"a4.ogg"}}};
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(expected[i].effect);
    EXPECT_EQ(sizes[i].effect, expected[i].effect);
    EXPECT_EQ(sizes[i].notes, expected[i].notes);
    std::uintmax_t wav = 0, ogg = 0;
    for (const char* file : expected[i].files) {
      const fs::path encoded = root / "web/Notes" / expected[i].effect / file;
      ASSERT_TRUE(fs::is_regular_file(encoded)) << encoded;
      ogg += fs::file_size(encoded);
      wav += fs::file_size(
          fs::path(root / "Notes" / expected[i].effect / file).replace_extension(".wav"));
    }
    EXPECT_EQ(sizes[i].wavBytes, wav);
    EXPECT_EQ(sizes[i].oggBytes, ogg);
    EXPECT_LT(sizes[i].oggBytes, sizes[i].wavBytes);
  }
  EXPECT_FALSE(fs::exists(root / "web/Notes/reverb/unused"));
}

TEST(WebBanksTest, AFolderWithoutBanksIsAnError) {
  const fs::path root = ScratchFolder();
  fs::create_directories(root / "Notes/classic");
  // The folder "classic" exists but is empty, so no work is gathered and the function throws its
  // own error.
  EXPECT_THROW(WriteWebBanks(root / "Notes", root / "web", kDefaultQuality), std::runtime_error);
  // Here listing the folder fails first, so the exception comes from the filesystem library.
  EXPECT_THROW(WriteWebBanks(root / "absent", root / "web", kDefaultQuality),
               std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace web_data
