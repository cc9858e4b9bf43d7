// libFuzzer target for the training file parser: any text either fails with a message or indexes
// into a file whose tempo can be computed and whose every line can be asked for the note it
// starts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "instrument/training_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file =
      pianino::TrainingFile::Index(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!file) {
    if (file.error().message.empty()) std::abort();
    return 0;
  }
  // Timed as the player times it.
  const float ratio = pianino::ClockToMillisecondsRatio(file->header().cif, file->header().bpm);
  for (int line = 0; line < file->lineCount(); ++line) (void)file->NoteStartingAt(line, ratio);
  return 0;
}
