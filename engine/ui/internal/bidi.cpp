/*
 * Wraps FriBidi for one paragraph at a time and turns its embedding levels into a drawing order.
 * The levels from ResolveLevels feed the other two functions: MirroredAt looks at whether a level
 * is odd, and VisualOrder reverses runs by level.
 */
#include "engine/ui/internal/bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

namespace engine::internal {

// Levels start as one zero per code point, so the early returns for empty text and for a failure
// still give a list of the right length.
BidiParagraph ResolveLevels(const std::vector<char32_t>& text) {
  BidiParagraph paragraph;
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  paragraph.levels.assign(text.size(), 0);
  if (length == 0) return paragraph;
  const std::vector<FriBidiChar> chars(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  fribidi_get_bidi_types(chars.data(), length, types.data());
  fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
  // Starts as neutral so that the text decides; FriBidi writes the resolved direction back here,
  // and it is read below.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  // A failure (out of memory) leaves the paragraph left to right, as it was drawn before.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                          levels.data()) == 0) {
    return paragraph;
  }
  std::copy(levels.begin(), levels.end(), paragraph.levels.begin());
  paragraph.rightToLeft = FRIBIDI_IS_RTL(direction);
  return paragraph;
}

char32_t MirroredAt(char32_t c, std::uint8_t level) {
  FriBidiChar mirrored = c;
  if ((level & 1) != 0 && fribidi_get_mirror_char(c, &mirrored)) return mirrored;
  return c;
}

std::vector<int> VisualOrder(const std::vector<std::uint8_t>& levels) {
  std::vector<int> order(levels.size());
  std::iota(order.begin(), order.end(), 0);
  if (levels.empty()) return order;
  const std::uint8_t highest = *std::max_element(levels.begin(), levels.end());
  // One above the highest level means "no odd level found": for levels 0 0 it stays 1, and the
  // reversing loop never runs.
  std::uint8_t lowestOdd = highest + 1;
  for (std::uint8_t level : levels) {
    if ((level & 1) != 0) lowestOdd = std::min(lowestOdd, level);
  }
  // From the highest level down to the lowest odd one, every run at that level or above turns
  // round.
  for (int level = highest; level >= lowestOdd; --level) {
    for (std::size_t start = 0; start < order.size();) {
      // Levels are looked up through `order`, since earlier passes have already moved indices. For
      // 1 1 2 2 1, level 2 gives 0 1 3 2 4, then level 1 turns the whole line into 4 2 3 1 0.
      if (levels[order[start]] < level) {
        ++start;
        continue;
      }
      std::size_t end = start;
      while (end < order.size() && levels[order[end]] >= level) ++end;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(start),
                   order.begin() + static_cast<std::ptrdiff_t>(end));
      start = end;
    }
  }
  return order;
}

}  // namespace engine::internal
