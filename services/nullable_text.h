#pragma once
// NullableText: a text argument that may be null, as a C string handed over by a caller can be.
// The loggers treat a null message (or prefix) as "nothing given" instead of crashing on it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pianino {

class NullableText {
 public:
  NullableText(std::nullptr_t) {}
  NullableText(const char* text) {
    if (text != nullptr) text_ = text;
  }
  NullableText(std::string_view text) : text_(text) {}
  NullableText(const std::string& text) : text_(text) {}

  bool isNull() const { return !text_.has_value(); }
  // The text; empty when null.
  std::string_view text() const { return text_.value_or(std::string_view()); }

 private:
  std::optional<std::string_view> text_;
};

}  // namespace pianino
