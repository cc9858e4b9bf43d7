#include "engine/ui/internal/font_chain.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "engine/platform/log.h"
#include "engine/platform/start_timeline.h"

namespace engine::internal {

namespace {

struct Candidate {
  const char* file;
  const char* script;
  bool rightToLeft;
};

// Broadest first: DejaVu covers Latin, Greek and Cyrillic; the script fonts follow; the CJK font
// comes last because it also holds Latin letters that look out of place beside DejaVu's.
constexpr Candidate kCandidates[] = {
    {PIANINO_SYSTEM_FONTS "/dejavu/DejaVuSans.ttf", "Latn", false},
    {PIANINO_SYSTEM_FONTS "/noto/NotoSans-Regular.ttf", "Latn", false},
    {PIANINO_SYSTEM_FONTS "/noto/NotoSansArabic-Regular.ttf", "Arab", true},
    {PIANINO_SYSTEM_FONTS "/noto/NotoSansHebrew-Regular.ttf", "Hebr", true},
    {PIANINO_SYSTEM_FONTS "/noto/NotoSansDevanagari-Regular.ttf", "Deva", false},
    {PIANINO_SYSTEM_FONTS "/noto/NotoSansThai-Regular.ttf", "Thai", false},
    {PIANINO_SYSTEM_FONTS "/noto/NotoSansArmenian-Regular.ttf", "Armn", false},
    {PIANINO_SYSTEM_FONTS "/noto/NotoSansGeorgian-Regular.ttf", "Geor", false},
    {PIANINO_SYSTEM_FONTS "/wqy/wqy-microhei.ttc", "Hani", false},
};

// The right-to-left script of a code point, if it has one.
const char* ScriptOf(char32_t c) {
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
    return "Arab";
  }
  if (c >= 0x0590 && c <= 0x05FF) return "Hebr";
  return nullptr;
}

}  // namespace

FontChain& FontChain::Shared() {
  static FontChain chain;
  return chain;
}

FontChain::FontChain() {
  const StartPhase phase("fonts");
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }
  for (const Candidate& candidate : kCandidates) {
    if (std::filesystem::exists(candidate.file)) {
      faces_.push_back({candidate.file, candidate.script, candidate.rightToLeft});
    }
  }
  if (faces_.empty()) {
    throw std::runtime_error(
        "no font to draw texts with: install fonts-dejavu-core, fonts-noto-core and "
        "fonts-wqy-microhei (scripts/setup does)");
  }
  if (faces_.size() < std::size(kCandidates)) {
    Log::Warning("some fonts are missing, so some scripts will show as boxes: run scripts/setup");
  }
}

FontChain::~FontChain() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
}

TTF_Font* FontChain::Font(int index, int pixelSize) {
  auto [it, added] = open_.try_emplace({index, pixelSize}, nullptr);
  if (!added) return it->second;
  const Face& face = faces_[index];
  const StartPhase phase("fonts");
  TTF_Font* font = TTF_OpenFont(face.file.c_str(), pixelSize);
  if (font == nullptr) {
    Log::Error("cannot open the font " + face.file + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontScriptName(font, face.script);
  TTF_SetFontDirection(font, face.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  it->second = font;
  return font;
}

int FontChain::FontFor(char32_t codepoint, int pixelSize) {
  // A right-to-left letter goes to its script's own font even where a broader font has the
  // glyph, so that a word is shaped by one font and its letters join.
  const char* script = ScriptOf(codepoint);
  for (int index = 0; script != nullptr && index < static_cast<int>(faces_.size()); ++index) {
    if (std::string_view(faces_[index].script) == script && Font(index, pixelSize) != nullptr) {
      return index;
    }
  }
  for (int index = 0; index < static_cast<int>(faces_.size()); ++index) {
    TTF_Font* font = Font(index, pixelSize);
    if (font != nullptr && TTF_GlyphIsProvided32(font, codepoint)) return index;
  }
  return 0;
}

}  // namespace engine::internal
