// libFuzzer target for the take journals a start recovers: any bytes left as a journal become a
// complete recording of exactly the whole frames they hold, or are removed; nothing else is left
// in the folder.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "recording/take_journal.h"
#include "recording/take_recovery.h"
#include "recording/wav_stream.h"

namespace {

// The folder is made once per process, on the first call, and shared by every later input, so each
// run has to empty it before it ends.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = std::filesystem::temp_directory_path() / "take-journal-fuzz-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

// Predicts the outcome with ReadTakeJournal, then lets recovery work on the real file and aborts
// on any difference. With a valid header, 53 bytes must give 2 frames and a 52-byte recording.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = Folder();
  const std::filesystem::path wav = folder / "Record_fuzz.wav";
  const std::filesystem::path journal = pianino::TakeJournal::PathFor(wav);
  // The temporary stream closes at the end of this statement, so all the bytes are in the file
  // before recovery reads it.
  std::ofstream(journal, std::ios::binary).write(reinterpret_cast<const char*>(data), size);

  std::optional<pianino::JournalTake> expected;
  if (size >= pianino::WavStream::kHeaderBytes) {
    pianino::WavStream::Header header;
    std::copy(data, data + header.size(), header.begin());
    expected = pianino::ReadTakeJournal(header, size);
  }
  const std::vector<pianino::RecoveredTake> recovered = pianino::RecoverTakeJournals(folder);
  if (std::filesystem::exists(journal)) std::abort();
  if (recovered.size() != (expected ? 1u : 0u)) std::abort();
  if (expected) {
    const auto complete = pianino::WavStream::ReadComplete(recovered[0].wav);
    if (!complete || complete->sampleRate != expected->sampleRate) std::abort();
    if (std::filesystem::file_size(recovered[0].wav) !=
        pianino::WavStream::kHeaderBytes + 4 * expected->frames) {
      std::abort();
    }
  }
  // A Record_fuzz.wav left here would make the next input's journal count as already saved.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::filesystem::remove(entry.path(), ignored);
  }
  return 0;
}
