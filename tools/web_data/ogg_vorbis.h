#pragma once
// Sample files for the page: the banks' WAV notes as Ogg Vorbis through libsndfile, a tenth or so
// of their size, which the page fetches one bank at a time.

#include <filesystem>

namespace web_data {

// libsndfile's variable-bit-rate quality, 0 (smallest) to 1 (best). At 0.4 a piano note stays
// within a tenth of a decibel and a cent of its WAV, at about 100 kbit/s for stereo 48 kHz.
inline constexpr double kDefaultQuality = 0.4;

// Encodes the audio file at `from` (any format libsndfile reads) as Ogg Vorbis at `to`, creating
// its folder. Throws std::runtime_error naming the file that cannot be read or written.
void EncodeOggVorbis(const std::filesystem::path& from, const std::filesystem::path& to,
                     double quality);

}  // namespace web_data
