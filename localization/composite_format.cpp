/*
 * Walks the format once, copying characters and swapping in arguments; inserted text is not
 * scanned again, so braces inside an argument stay.
 */
#include "localization/composite_format.h"

#include <cctype>
#include <charconv>

namespace pianino {

std::string FormatText(const std::string& format, const std::vector<std::string>& arguments) {
  std::string out;
  for (std::size_t at = 0; at < format.size(); ++at) {
    const char c = format[at];
    // Pairs are tested before items, so "{{0}}" gives "{0}", not an argument.
    if ((c == '{' || c == '}') && at + 1 < format.size() && format[at + 1] == c) {
      out += c;
      ++at;
      continue;
    }
    if (c == '{') {
      std::size_t end = at + 1;
      while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end]))) ++end;
      std::size_t index = 0;
      const auto read = std::from_chars(format.data() + at + 1, format.data() + end, index);
      // A number too large for size_t fails in read.ec and stays as written.
      if (end > at + 1 && end < format.size() && format[end] == '}' && read.ec == std::errc() &&
          index < arguments.size()) {
        out += arguments[index];
        at = end;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace pianino
