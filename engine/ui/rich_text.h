#pragma once
// Rich-text colour tags: "<color=#ff0000>red</color> plain". Tags nest; an unknown colour, a
// stray closing tag or an unclosed one is shown as written, so a typo stays visible instead of
// swallowing text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/color.h"

namespace engine {

struct StyledSpan {
  std::string text;  // UTF-8
  Color color;
  friend bool operator==(const StyledSpan&, const StyledSpan&) = default;
};

std::vector<StyledSpan> ParseRichText(std::string_view text, Color base);

}  // namespace engine
