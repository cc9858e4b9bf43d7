#pragma once
// Text: a label in its object's rectangle. Font size is in canvas units (the canvas scale turns
// it into pixels); "\n" breaks lines and, with wrap on, long lines break at spaces and between
// CJK characters to fit the rectangle's width. With richText on, <color=#rrggbb>...</color>
// (or a colour name) colours a stretch. The rendered picture is kept until something that
// changes it does, so an unchanged label costs one copy a frame.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/internal/texture.h"

namespace engine {

enum class TextAnchor {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

class Text : public Graphic {
 public:
  Text() = default;
  // A copy renders its own picture.
  Text(const Text& other);

  std::string text;
  int fontSize = 32;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool wrap = true;
  // Lowers the font, never raises it, until the text fits its rectangle: for captions whose
  // length changes with the language.
  bool shrinkToFit = false;

  void Draw(const DrawContext& context) override;
  Rect PaintedRect(const DrawContext& context) override;

  // How many times the picture was rendered: for tests that a label is not rebuilt each frame.
  int renderCount() const { return render_count_; }
  // The last rendered picture's size in screen pixels (0 before the first drawing).
  int renderedWidth() const { return texture_width_; }
  int renderedHeight() const { return texture_height_; }

 private:
  void DescribeOwn(Appearance& look) const override;

  // Renders the picture when its settings changed since the last time; where it lands.
  SDL_FRect Prepare(const DrawContext& context);
  void Render(const DrawContext& context, int pixelSize, int wrapWidth);

  std::string cache_key_;
  internal::OwnedTexture texture_;
  int texture_width_ = 0;
  int texture_height_ = 0;
  int render_count_ = 0;
};

}  // namespace engine
