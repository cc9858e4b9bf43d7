#pragma once
// WavStream: one 16-bit stereo PCM WAV file being written, in the layout the recordings list and
// every WAV reader expect:
//
//   0 "RIFF" | 4 file length - 8 | 8 "WAVE" | 12 "fmt " | 16 16 (format block) | 20 1 (PCM)
//   22 2 (channels) | 24 rate | 28 rate * 4 | 32 4 (bytes per frame) | 34 16 (bits per sample)
//   36 "data" | 40 file length - 44 | 44 the samples, interleaved left and right
//
// little-endian throughout. The file is written under a temporary name beside its final one
// (kPartialSuffix appended) and renamed when complete, so that a kill during the save never
// leaves a broken file under a recording's name. A stream that is not finished removes its
// temporary file when it goes away. Main thread only.

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "recording/file_handle.h"

namespace pianino {

class WavStream {
 public:
  static constexpr int kHeaderBytes = 44;
  static constexpr std::size_t kMaxStepSamples = 2048;  // the most ConvertAndWrite takes at once
  static constexpr const char* kPartialSuffix = ".partial";

  // What a complete file of this layout holds, read from its header.
  struct Complete {
    int sampleRate;
    float seconds;
  };
  // The header of `path` when it is this layout and its sizes match the file's length; none for
  // anything else, a file whose save was cut short included.
  static std::optional<Complete> ReadComplete(const std::filesystem::path& path);
  // Removes the temporary files of saves that never finished (the app was killed), takes'
  // journals apart; gives them.
  static std::vector<std::filesystem::path> RemoveStalePartials(
      const std::filesystem::path& folder);

  using Header = std::array<std::uint8_t, kHeaderBytes>;
  // The header of a file of `length` bytes at `sampleRate`, sizes cut to their low 32 bits.
  static Header MakeHeader(std::uint64_t length, int sampleRate);
  // The sample rate of a header of this layout, whatever its sizes say; none for another layout.
  static std::optional<int> LayoutRate(const Header& header);
  // Each sample x as x * 32767 truncated toward zero, signed 16-bit little-endian, into `bytes`
  // (two for each sample).
  static void ConvertToPcm16(std::span<const float> samples, std::uint8_t* bytes);

  WavStream() = default;
  ~WavStream() { Discard(); }
  WavStream(const WavStream&) = delete;
  WavStream& operator=(const WavStream&) = delete;

  // Starts writing `path`; an existing file is never replaced (that is an error).
  std::error_code Create(const std::filesystem::path& path, int sampleRate);
  bool isOpen() const { return file_ != nullptr; }

  // Writes the 44-byte header at the start, sizes taken from `length` (bytes of the whole file)
  // cut to their low 32 bits; the position is left after it.
  std::error_code WriteHeader(std::uint64_t length);
  // Appends each sample x as x * 32767 truncated toward zero, signed 16-bit, one write for each
  // kMaxStepSamples.
  std::error_code ConvertAndWrite(std::span<const float> dataSource);
  // Rewrites the header with the real length, closes the file and gives it its final name.
  std::error_code Finish();
  // Closes and removes an unfinished file.
  void Discard();

 private:
  std::error_code Write(const void* bytes, std::size_t count);
  void RemovePartialFile();

  FileHandle file_;
  std::filesystem::path path_;     // the final name
  std::filesystem::path partial_;  // what is being written
  int sample_rate_ = 0;
  std::array<std::uint8_t, kMaxStepSamples * 2> step_{};  // converted samples of one step
};

}  // namespace pianino
