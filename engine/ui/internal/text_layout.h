#pragma once
// Laying out and rendering a text: styled spans are cut into pieces of one colour, one font and
// one bidirectional level (at spaces, at line breaks, and around every CJK character, where lines
// may break), the pieces are set into lines no wider than the wrap width, and each line draws its
// pieces in their visual order with their fonts from the chain. A paragraph whose first strong
// letter is right to left starts at the right.

#include <SDL.h>

#include <vector>

#include "engine/ui/rich_text.h"

namespace engine::internal {

enum class HorizontalAlign { Left, Center, Right };

struct TextLayoutOptions {
  int pixelSize = 32;
  int wrapWidth = 0;  // pixels; 0 or less: lines break only at line breaks
  HorizontalAlign align = HorizontalAlign::Left;
};

// A surface just large enough for the text (the caller frees it), or null for an empty text.
SDL_Surface* RenderText(const std::vector<StyledSpan>& spans, const TextLayoutOptions& options);

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine::internal
