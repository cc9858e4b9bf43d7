/*
 * Turns coloured spans into one drawn surface. CutPieces splits them into paragraphs, cuts those
 * into pieces that share colour, font and bidirectional level, and measures them; SetLines then
 * moves the pieces into lines by those widths; RenderText sizes the surface from the finished
 * lines and blits the pieces. Pieces stay in logical order until RenderText, because the visual
 * order depends on where the lines broke. Cutting, measuring and drawing must ask the font chain
 * for the same pixel size, or the widths no longer match the glyphs.
 */
#include "engine/ui/internal/text_layout.h"

#include <algorithm>
#include <string>

#include "engine/ui/internal/bidi.h"
#include "engine/ui/internal/font_chain.h"

namespace engine::internal {

namespace {

// Either a run of text, a run of spaces, or a bare line break whose other fields keep their
// defaults. Lines wrap only between pieces, so a piece is also the smallest thing that can move to
// the next line.
struct Piece {
  std::vector<char32_t> codePoints;  // in drawing order
  std::string text;                  // the same, UTF-8
  Color color;
  int font = 0;
  std::uint8_t level = 0;        // bidirectional embedding level: odd runs right to left
  bool rightToLeftLine = false;  // the piece's paragraph runs right to left
  bool space = false;
  bool lineBreak = false;
  int width = 0;
  int height = 0;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
};

bool BreaksAround(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The text's code points with their colours, paragraph by paragraph (a line break ends one).
struct Paragraph {
  // Same length as `colors`: colors[i] belongs to text[i], and CutParagraph indexes both together.
  std::vector<char32_t> text;
  std::vector<Color> colors;
};

std::vector<Paragraph> SplitParagraphs(const std::vector<StyledSpan>& spans) {
  std::vector<Paragraph> paragraphs(1);
  for (const StyledSpan& span : spans) {
    for (char32_t c : DecodeUtf8(span.text)) {
      if (c == '\r') continue;
      if (c == '\n') {
        paragraphs.emplace_back();
        continue;
      }
      paragraphs.back().text.push_back(c == '\t' ? U' ' : c);
      paragraphs.back().colors.push_back(span.color);
    }
  }
  return paragraphs;
}

// Pieces of one colour, font and embedding level. A right-to-left font shapes its runs itself
// (mirroring included); a right-to-left run in a left-to-right font (brackets, punctuation) is
// mirrored and turned round here.
void CutParagraph(const Paragraph& paragraph, int pixelSize, std::vector<Piece>& pieces) {
  FontChain& fonts = FontChain::Shared();
  const BidiParagraph bidi = ResolveLevels(paragraph.text);
  const std::size_t first = pieces.size();
  // Starts false so that the first character never joins the previous paragraph's last piece, and
  // so that back() is not read while `pieces` is empty.
  bool open = false;  // whether the last piece may still grow
  for (std::size_t i = 0; i < paragraph.text.size(); ++i) {
    const char32_t c = paragraph.text[i];
    const std::uint8_t level = bidi.levels[i];
    const bool space = c == ' ';
    const int font = fonts.FontFor(c, pixelSize);
    const bool alone = BreaksAround(c);
    if (!open || space != pieces.back().space || font != pieces.back().font ||
        level != pieces.back().level || paragraph.colors[i] != pieces.back().color || alone) {
      Piece& piece = pieces.emplace_back();
      piece.color = paragraph.colors[i];
      piece.font = font;
      piece.space = space;
      piece.level = level;
      piece.rightToLeftLine = bidi.rightToLeft;
    }
    pieces.back().codePoints.push_back(fonts.RightToLeft(font) ? c : MirroredAt(c, level));
    open = !alone;
  }
  // Only this paragraph's pieces: those before `first` already have their text and may be
  // reversed, so a second pass would spoil them.
  for (std::size_t i = first; i < pieces.size(); ++i) {
    Piece& piece = pieces[i];
    if ((piece.level & 1) != 0 && !fonts.RightToLeft(piece.font)) {
      std::reverse(piece.codePoints.begin(), piece.codePoints.end());
    }
    for (char32_t c : piece.codePoints) AppendUtf8(piece.text, c);
  }
}

std::vector<Piece> CutPieces(const std::vector<StyledSpan>& spans, int pixelSize) {
  FontChain& fonts = FontChain::Shared();
  std::vector<Piece> pieces;
  const std::vector<Paragraph> paragraphs = SplitParagraphs(spans);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    // The break goes between paragraphs, so "a\n\nb" gives a, break, break, b, which SetLines sets
    // as three lines with an empty middle one.
    if (i > 0) pieces.emplace_back().lineBreak = true;
    CutParagraph(paragraphs[i], pixelSize, pieces);
  }
  for (Piece& piece : pieces) {
    if (piece.lineBreak) continue;
    TTF_Font* font = fonts.Font(piece.font, pixelSize);
    if (font != nullptr) TTF_SizeUTF8(font, piece.text.c_str(), &piece.width, &piece.height);
  }
  return pieces;
}

// Fills each line until the next piece would pass the wrap width. With a wrap of 100, a word of 60
// and a space of 10 make 70; a word of 50 would reach 120, so the space is dropped, the line
// shrinks to 60 and the word opens the next line. A piece wider than the wrap still goes whole
// onto an empty line.
std::vector<Line> SetLines(std::vector<Piece> pieces, int wrapWidth) {
  std::vector<Line> lines(1);
  for (Piece& piece : pieces) {
    Line* line = &lines.back();
    if (piece.lineBreak) {
      lines.emplace_back();
      continue;
    }
    const bool overflows = wrapWidth > 0 && line->width + piece.width > wrapWidth;
    if (overflows && !line->pieces.empty()) {
      while (!line->pieces.empty() && line->pieces.back().space) {
        line->width -= line->pieces.back().width;
        line->pieces.pop_back();
      }
      line = &lines.emplace_back();
      if (piece.space) continue;  // a line never starts with the space it broke at
    }
    line->width += piece.width;
    line->pieces.push_back(std::move(piece));
  }
  return lines;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    // A stray continuation byte, or a lead whose sequence runs past the end of the text, costs one
    // byte and one U+FFFD; then decoding goes on.
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(valid ? c : 0xFFFD);
    // After a bad continuation only the lead is skipped, so the bytes E2 41 42 give U+FFFD, A, B
    // and no letter is lost.
    i += valid ? length : 1;
  }
  return out;
}

SDL_Surface* RenderText(const std::vector<StyledSpan>& spans, const TextLayoutOptions& options) {
  FontChain& fonts = FontChain::Shared();
  TTF_Font* primary = fonts.Font(0, options.pixelSize);
  if (primary == nullptr) return nullptr;
  const std::vector<Line> lines = SetLines(CutPieces(spans, options.pixelSize), options.wrapWidth);

  // Lines are as tall as the tallest font they use, so that a script whose font rises higher
  // than the primary one (Arabic) neither loses its tops nor runs into the next line.
  int ascent = TTF_FontAscent(primary), descent = -TTF_FontDescent(primary);
  int lineSkip = TTF_FontLineSkip(primary);
  int width = 0;
  for (const Line& line : lines) {
    width = std::max(width, line.width);
    for (const Piece& piece : line.pieces) {
      if (TTF_Font* font = fonts.Font(piece.font, options.pixelSize)) {
        ascent = std::max(ascent, TTF_FontAscent(font));
        descent = std::max(descent, -TTF_FontDescent(font));
        lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
      }
    }
  }
  // The highest ascent and the deepest descent may come from different fonts: 30 and 8 in one, 26
  // and 14 in another need 44 pixels, more than the 38 or 40 of either alone.
  lineSkip = std::max(lineSkip, ascent + descent);
  const int height = lineSkip * static_cast<int>(lines.size());
  if (width == 0 || height == 0) return nullptr;

  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  SDL_FillRect(surface, nullptr, 0);
  const int baseline = ascent;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const Line& line = lines[row];
    std::vector<std::uint8_t> levels;
    for (const Piece& piece : line.pieces) levels.push_back(piece.level);
    std::vector<const Piece*> order;
    for (int index : VisualOrder(levels)) order.push_back(&line.pieces[index]);
    const bool rightToLeft = !line.pieces.empty() && line.pieces.front().rightToLeftLine;
    // A right-to-left line starts at the right: left alignment means its start edge.
    const HorizontalAlign align = rightToLeft && options.align == HorizontalAlign::Left
                                      ? HorizontalAlign::Right
                                      : options.align;
    // In a surface 300 wide, a line of 200 starts at 0, 50 or 100.
    int x = align == HorizontalAlign::Left     ? 0
            : align == HorizontalAlign::Center ? (width - line.width) / 2
                                               : width - line.width;
    for (const Piece* piece : order) {
      TTF_Font* font = fonts.Font(piece->font, options.pixelSize);
      if (!piece->space && font != nullptr) {
        const SDL_Color color{Color::Byte(piece->color.r), Color::Byte(piece->color.g),
                              Color::Byte(piece->color.b), Color::Byte(piece->color.a)};
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece->text.c_str(), color)) {
          // Pieces of other fonts sit on the primary font's baseline.
          SDL_Rect at{x, static_cast<int>(row) * lineSkip + baseline - TTF_FontAscent(font), 0, 0};
          // Copies the glyphs' alpha as it is; blending onto the transparent surface would darken
          // the half-covered edges.
          SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
          SDL_BlitSurface(glyphs, nullptr, surface, &at);
          SDL_FreeSurface(glyphs);
        }
      }
      // Spaces and pieces that could not be drawn advance too, so the line keeps the width it was
      // measured with.
      x += piece->width;
    }
  }
  return surface;
}

}  // namespace engine::internal
