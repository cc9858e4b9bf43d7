/*
 * Splits tagged text into runs of one colour by recursive descent: a valid tag pair emits the
 * plain text before it, then its inside is parsed with the tag's colour. Runs are appended in
 * reading order to one shared list, where neighbours of equal colour are joined. A tag that cannot
 * be used stays part of the plain text around it.
 */
#include "engine/ui/rich_text.h"

namespace engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

void Append(std::vector<StyledSpan>& spans, std::string_view text, Color color) {
  // Tags at the start, at the end or side by side leave empty pieces, which must not become spans.
  if (text.empty()) return;
  // With a white base, "a<color=#ffffff>b</color>" gives the single span "ab".
  if (!spans.empty() && spans.back().color == color) {
    spans.back().text += text;
  } else {
    spans.push_back({std::string(text), color});
  }
}

// Where the closing tag that matches the opening at `from` (just after it) is, counting nested
// pairs; npos when unclosed.
std::size_t MatchingClose(std::string_view text, std::size_t from) {
  // The opening before `from` counts as one. In "a<color=red>b</color>c</color>" the depth goes 1,
  // 2, 1, 0, and the second closing tag is returned.
  int depth = 1;
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text.substr(at, kOpen.size()) == kOpen) {
      ++depth;
    } else if (text.substr(at, kClose.size()) == kClose && --depth == 0) {
      return at;
    }
  }
  return std::string_view::npos;
}

void ParseInto(std::string_view text, Color color, std::vector<StyledSpan>& spans) {
  // `plain` is where the text not yet emitted begins; `at` is where the search goes on and may run
  // ahead of it.
  std::size_t plain = 0;
  std::size_t at = 0;
  while ((at = text.find(kOpen, at)) != std::string_view::npos) {
    const std::size_t nameStart = at + kOpen.size();
    const std::size_t nameEnd = text.find('>', nameStart);
    // Without a '>' from here on, no later tag can be complete either.
    if (nameEnd == std::string_view::npos) break;
    std::string_view name = text.substr(nameStart, nameEnd - nameStart);
    // The length check keeps a lone quote from counting as both ends.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
      name = name.substr(1, name.size() - 2);
    }
    const auto tagged = Color::Parse(name);
    const std::size_t close = MatchingClose(text, nameEnd + 1);
    if (!tagged || close == std::string_view::npos) {
      // Only the search moves on; `plain` stays, so the tag is emitted as written and valid tags
      // after it are still found.
      at = nameStart;
      continue;
    }
    Append(spans, text.substr(plain, at - plain), color);
    Color inner = *tagged;
    // Opacity multiplies through the nesting: 0.5 inside 0.5 gives 0.25.
    inner.a *= color.a;
    ParseInto(text.substr(nameEnd + 1, close - nameEnd - 1), inner, spans);
    at = plain = close + kClose.size();
  }
  Append(spans, text.substr(plain), color);
}

}  // namespace

std::vector<StyledSpan> ParseRichText(std::string_view text, Color base) {
  std::vector<StyledSpan> spans;
  ParseInto(text, base, spans);
  return spans;
}

}  // namespace engine
