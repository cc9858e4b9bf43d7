#pragma once
// Sample files: 16-bit stereo WAV through libsndfile.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/banks/stereo_audio.h"

namespace banks {

// Writes `audio` as 16-bit PCM WAV, creating the folder. Throws std::runtime_error if the file
// cannot be written or the audio would clip (a sample at or beyond full scale).
void WriteWav16(const std::filesystem::path& path, const StereoAudio& audio);

// A sample file as stored: its format and its 16-bit samples, interleaved.
struct WavContents {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
};

// Throws std::runtime_error naming the file when it cannot be read.
WavContents ReadWav16(const std::filesystem::path& path);

}  // namespace banks
