/*
 * Renders a label's text into a texture and copies that texture into the label's rectangle.
 * PaintedRect and Draw both go through Prepare, which renders only when a key built from the
 * settings has changed or no texture is held, and then works out where the picture lands. UiSystem
 * asks for PaintedRect before it paints, so a changed label is normally rendered there and Draw
 * finds the picture ready.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/internal/text_layout.h"

namespace engine {

// The key, texture and sizes stay at their defaults, so the first Prepare of the copy finds no
// texture and renders one.
Text::Text(const Text& other)
    : Graphic(other),
      text(other.text),
      fontSize(other.fontSize),
      alignment(other.alignment),
      richText(other.richText),
      wrap(other.wrap),
      shrinkToFit(other.shrinkToFit) {}

Rect Text::PaintedRect(const DrawContext& context) {
  const SDL_FRect target = Prepare(context);
  return {target.x, target.y, target.w, target.h};
}

void Text::Draw(const DrawContext& context) {
  const SDL_FRect target = Prepare(context);
  SDL_Texture* picture = texture_.get();
  if (picture == nullptr || target.w <= 0) return;  // no text, or none renders
  const Color mod = tint();
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(picture, Color::Byte(mod.r), Color::Byte(mod.g), Color::Byte(mod.b));
  SDL_SetTextureAlphaMod(picture, Color::Byte(mod.a * context.alpha));
  CopyTurned(context, picture, nullptr, target);
}

SDL_FRect Text::Prepare(const DrawContext& context) {
  if (text.empty()) return {};
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * context.canvasScale)));
  // TextAnchor runs row by row, three to a row: MiddleRight is 5, which gives column 2 and row 1.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  const int wrapWidth = wrap ? static_cast<int>(context.screenRect.width) : 0;

  // The own colour is rendered into the picture (tags combine with it); tint and fade are not,
  // so a button state or a fade costs no re-rendering.
  const Rect& box = context.screenRect;
  // Every input of Render must appear here, or a change to it would leave the old picture in use.
  // The box's size counts only when shrinking; otherwise a resized box just moves the picture,
  // unless its width is the wrap width. The free text comes last, so a '|' inside it cannot be
  // mistaken for a separator.
  const std::string key =
      std::to_string(pixelSize) + '|' + std::to_string(wrapWidth) + '|' + std::to_string(column) +
      '|' + (richText ? 'r' : 'p') + '|' + std::to_string(color.r) + ',' + std::to_string(color.g) +
      ',' + std::to_string(color.b) + ',' + std::to_string(color.a) + '|' +
      (shrinkToFit ? std::to_string(box.width) + 'x' + std::to_string(box.height) : "") + '|' +
      text;
  if (key != cache_key_ || texture_.get() == nullptr) {
    cache_key_ = key;
    Render(context, pixelSize, wrapWidth);
    // Rendering again at the scaled size can still come out a pixel wide (hinting), so a few
    // steps down may follow.
    for (int size = pixelSize, step = 0; shrinkToFit && size > 1 && step < 4; ++step) {
      const float over = std::max(texture_width_ / std::max(box.width, 1.0f),
                                  texture_height_ / std::max(box.height, 1.0f));
      if (over <= 1.0f) break;
      // Scales by the worse of the two ratios: a picture 180 wide in a box of 120 is 1.5 times
      // over, so size 32 becomes 21. The size - 1 bound makes each step smaller even when the
      // ratio is barely above 1.
      size = std::max(1, std::min(size - 1, static_cast<int>(size / over)));
      Render(context, size, wrapWidth);
    }
  }
  if (texture_.get() == nullptr) return {};
  const float w = static_cast<float>(texture_width_), h = static_cast<float>(texture_height_);
  const float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) / 2 : box.xMax() - w;
  const float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - h) / 2 : box.yMax() - h;
  // Whole pixels keep the picture's pixels aligned with the frame's; centring can otherwise land
  // on a half.
  return {std::round(x), std::round(y), w, h};
}

void Text::Render(const DrawContext& context, int pixelSize, int wrapWidth) {
  const auto align = static_cast<internal::HorizontalAlign>(static_cast<int>(alignment) % 3);
  const auto spans = richText ? ParseRichText(text, color) : std::vector<StyledSpan>{{text, color}};
  SDL_Surface* surface = internal::RenderText(spans, {pixelSize, wrapWidth, align});
  texture_ = internal::OwnedTexture(
      surface == nullptr ? nullptr : SDL_CreateTextureFromSurface(context.renderer, surface));
  texture_width_ = surface == nullptr ? 0 : surface->w;
  texture_height_ = surface == nullptr ? 0 : surface->h;
  SDL_FreeSurface(surface);
  // Counts each rendering, so one change to a shrinking label can add up to five.
  ++render_count_;
}

// UiSystem compares these values between frames to decide what to repaint. A new field that alters
// the picture belongs both here and in Prepare's key.
void Text::DescribeOwn(Appearance& look) const {
  look.Add(std::string_view(text));
  look.Add(fontSize);
  look.Add(alignment);
  look.Add(richText);
  look.Add(wrap);
  look.Add(shrinkToFit);
}

}  // namespace engine
