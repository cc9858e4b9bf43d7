#pragma once
// TakeJournal: the crash journal of the take in progress. While recording, the samples taken so
// far go to "<recording>.wav.take.partial" in the recording's folder, a few times a second, in
// the recordings' own WAV layout with placeholder sizes; each append reaches the kernel before
// it returns, so that a kill loses only what came after the last one. The save removes the
// journal once the recording and its entries are stored; a journal found at the next start is
// made into the recording (see take_recovery.h). Main thread only: the audio tap never touches
// it.

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

#include "recording/file_handle.h"

namespace pianino {

class TakeJournal {
 public:
  static constexpr const char* kSuffix = ".take.partial";

  // The journal's name for the recording file `wav`.
  static std::filesystem::path PathFor(const std::filesystem::path& wav);

  TakeJournal() = default;
  // Closes the file and leaves it: a take that was not saved is recovered at the next start.
  ~TakeJournal() = default;
  TakeJournal(const TakeJournal&) = delete;
  TakeJournal& operator=(const TakeJournal&) = delete;
  // The journal changes hands (recorder to writer); the one left behind names no file.
  TakeJournal(TakeJournal&& other) noexcept;
  TakeJournal& operator=(TakeJournal&& other) noexcept;

  // Starts the journal of the recording that will be saved as `wav`; an existing journal of that
  // name is replaced.
  std::error_code Begin(const std::filesystem::path& wav, int sampleRate);
  bool isOpen() const { return file_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

  // Appends the samples as the recording's 16-bit PCM and hands them to the kernel.
  std::error_code Append(std::span<const float> samples);
  // Closes the file; it stays until Remove (or for the next start).
  void Close();
  // The journal of the take now saved as `wav`: renamed to match, so that a start that finds
  // both the recording and its journal knows that the save got through.
  std::error_code Follow(const std::filesystem::path& wav);
  // Closes and removes the file: its take is stored.
  void Remove();

 private:
  FileHandle file_;
  std::filesystem::path path_;
  std::vector<std::uint8_t> bytes_;  // one append converted
};

}  // namespace pianino
