/*
 * Turns text into a colour by trying the exact, case-sensitive names first and then strict
 * hexadecimal, where digits of either case will do.
 */
#include "engine/ui/color.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

std::optional<Color> Color::Parse(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, Color>, 11> kNamed{{
      {"red", Rgb(255, 0, 0)},
      {"green", Rgb(0, 128, 0)},
      {"blue", Rgb(0, 0, 255)},
      {"white", Rgb(255, 255, 255)},
      {"black", Rgb(0, 0, 0)},
      {"yellow", Rgb(255, 255, 0)},
      {"cyan", Rgb(0, 255, 255)},
      {"magenta", Rgb(255, 0, 255)},
      {"grey", Rgb(128, 128, 128)},
      {"gray", Rgb(128, 128, 128)},
      {"orange", Rgb(255, 165, 0)},
  }};
  for (const auto& [name, color] : kNamed) {
    if (text == name) return color;
  }
  // The lengths count the '#', and checking them first also keeps front() off an empty string.
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text.front() != '#') return std::nullopt;
  std::uint32_t value = 0;
  const char* digits = text.data() + 1;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(digits, end, value, 16);
  // from_chars reports success when it stops at a bad character, so "#12G456" is caught only by
  // the test against end.
  if (error != std::errc{} || stop != end) return std::nullopt;
  // "#FF8000" becomes 0xFF8000FF, so that both forms have red in the top byte.
  if (text.size() == 7) value = (value << 8) | 0xFFu;  // no alpha given: opaque
  return Rgb(static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xFF),
             static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF));
}

}  // namespace engine
