// libFuzzer target for the Standard MIDI File reader: any bytes must either fail with a message
// or read into a file whose training text, if it has one, the training parser accepts.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "instrument/smf_reader.h"
#include "instrument/smf_to_training.h"
#include "instrument/training_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = pianino::ReadSmf(std::span(data, size));
  if (!file) {
    if (file.error().message.empty()) std::abort();
    return 0;
  }
  const auto text = pianino::SmfToTraining(*file);
  if (text && !pianino::TrainingFile::Index(*text)) std::abort();
  return 0;
}
