// libFuzzer target for the headless script parser: every line of any text is a command with its
// words, a blank line, or a message saying what is wrong.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    // A quoted empty word is a command name like any other; the driver's table refuses it.
    const auto parsed = pianino::ParseScriptLine(text.substr(0, end));
    if (const auto* failure = std::get_if<std::string>(&parsed); failure && failure->empty()) {
      std::abort();
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return 0;
}
