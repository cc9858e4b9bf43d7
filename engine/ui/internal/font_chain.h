#pragma once
// FontChain: the fonts texts are drawn with, in the order they are asked for a glyph, so that
// Latin, Greek, Cyrillic, Arabic, Hebrew, Indic, Thai and CJK texts all show. Every font comes
// from a Debian package (fonts-dejavu-core, fonts-noto-core, fonts-wqy-microhei); fonts that are
// not installed are skipped. Fonts are opened once per pixel size. Main thread only.

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::internal {

class FontChain {
 public:
  // Opens SDL_ttf and finds the installed fonts on first use. Throws when no font at all is
  // installed, naming the package to install.
  static FontChain& Shared();

  ~FontChain();

  // The first font with a glyph for `codepoint`; the first font when none has one.
  int FontFor(char32_t codepoint, int pixelSize);
  TTF_Font* Font(int index, int pixelSize);
  bool RightToLeft(int index) const { return faces_[index].rightToLeft; }

 private:
  struct Face {
    std::string file;
    const char* script;  // ISO 15924, for shaping
    bool rightToLeft;
  };
  FontChain();

  std::vector<Face> faces_;
  std::map<std::pair<int, int>, TTF_Font*> open_;  // (face, pixel size)
};

}  // namespace engine::internal
