#pragma once
// Mixed-direction text, resolved by FriBidi: the embedding level of each code point of a
// paragraph (even: left to right, odd: right to left), the mirrored forms of brackets in
// right-to-left runs, and the order in which a line's runs are drawn.

#include <cstdint>
#include <vector>

namespace engine::internal {

struct BidiParagraph {
  std::vector<std::uint8_t> levels;  // one per code point
  bool rightToLeft = false;          // the paragraph's own direction, from its first strong letter
};

// One paragraph: `text` holds no line break.
BidiParagraph ResolveLevels(const std::vector<char32_t>& text);

// The code point drawn for `c` at `level`: its mirror image ("(" for ")") in a right-to-left run.
char32_t MirroredAt(char32_t c, std::uint8_t level);

// The indices of runs with these levels in their drawing order, left to right.
std::vector<int> VisualOrder(const std::vector<std::uint8_t>& levels);

}  // namespace engine::internal
