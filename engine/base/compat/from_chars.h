#pragma once
// engine::FromChars: std::from_chars for integers and floating-point numbers alike. The web
// build's libc++ 13 reads integers only; there a floating-point number goes through strtod in
// the C locale, held to from_chars' own form (no leading space or "+").

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

template <typename Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
#if !defined(__cpp_lib_to_chars)
  if constexpr (std::is_floating_point_v<Number>) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first))) {
      return {first, std::errc::invalid_argument};
    }
    const std::string text(first, last);  // strtod wants the end marked
    char* end = nullptr;
    const long double read = std::strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    value = static_cast<Number>(read);
    return {first + (end - text.c_str()), std::errc{}};
  } else {
    return std::from_chars(first, last, value);
  }
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
