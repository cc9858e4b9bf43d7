#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/internal/placement.h"

namespace engine {

namespace {

SDL_FRect ToSdl(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

// Nine pieces: the border's columns and rows are kept, the middle ones stretch.
void DrawSliced(const DrawContext& context, SDL_Texture* texture, const Sprite& sprite,
                const Rect& to) {
  const Sprite::Border& b = sprite.border();
  const std::array<int, 4> sourceX{0, b.left, sprite.width() - b.right, sprite.width()};
  const std::array<int, 4> sourceY{0, b.top, sprite.height() - b.bottom, sprite.height()};
  // When the rectangle is smaller than the border, the corners shrink together.
  const float fit = std::min(
      {1.0f, to.width / std::max(1, b.left + b.right), to.height / std::max(1, b.top + b.bottom)});
  // Whole pixels, so that neighbouring pieces meet without a seam at fractional scales.
  const std::array<float, 4> targetX{std::round(to.x), std::round(to.x + b.left * fit),
                                     std::round(to.xMax() - b.right * fit), std::round(to.xMax())};
  const std::array<float, 4> targetY{std::round(to.y), std::round(to.y + b.top * fit),
                                     std::round(to.yMax() - b.bottom * fit), std::round(to.yMax())};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const SDL_Rect source{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                            sourceY[row + 1] - sourceY[row]};
      const SDL_FRect target{targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                             targetY[row + 1] - targetY[row]};
      if (source.w > 0 && source.h > 0 && target.w > 0 && target.h > 0) {
        CopyTurned(context, texture, &source, target);
      }
    }
  }
}

// A plain box; turned, it is two triangles, as the renderer fills no turned rectangles.
void FillTurned(const DrawContext& context, const Rect& to, Color drawn) {
  SDL_Renderer* renderer = context.renderer;
  if (context.angle == 0) {
    const SDL_FRect box = ToSdl(to);
    SDL_RenderFillRectF(renderer, &box);
    return;
  }
  const SDL_Color colour{Color::Byte(drawn.r), Color::Byte(drawn.g), Color::Byte(drawn.b),
                         Color::Byte(drawn.a)};
  const std::array<Vector2, 4> corners{Vector2{to.x, to.y}, Vector2{to.xMax(), to.y},
                                       Vector2{to.xMax(), to.yMax()}, Vector2{to.x, to.yMax()}};
  std::array<SDL_Vertex, 4> vertices{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vector2 at = internal::Turn(corners[i], context.pivot, context.angle);
    vertices[i] = SDL_Vertex{{at.x, at.y}, colour, {0, 0}};
  }
  constexpr int kTriangles[] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     kTriangles, static_cast<int>(std::size(kTriangles)));
}

}  // namespace

void Image::Draw(const DrawContext& context) {
  const Color drawn = DrawColor(context);
  if (drawn.a <= 0.0f) return;
  Rect to = context.screenRect;
  const float fill = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  to.width *= fill;
  if (to.width <= 0 || to.height <= 0) return;

  SDL_Renderer* renderer = context.renderer;
  SDL_Texture* texture = sprite ? sprite->TextureFor(renderer) : nullptr;
  if (texture == nullptr) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Color::Byte(drawn.r), Color::Byte(drawn.g),
                           Color::Byte(drawn.b), Color::Byte(drawn.a));
    FillTurned(context, to, drawn);
    return;
  }
  SDL_SetTextureColorMod(texture, Color::Byte(drawn.r), Color::Byte(drawn.g), Color::Byte(drawn.b));
  SDL_SetTextureAlphaMod(texture, Color::Byte(drawn.a));
  if (type == Type::Sliced) {
    DrawSliced(context, texture, *sprite, to);
    return;
  }
  const SDL_Rect source{0, 0, static_cast<int>(sprite->width() * fill + 0.5f), sprite->height()};
  const SDL_FRect target = ToSdl(to);
  CopyTurned(context, texture, &source, target);
}

void Image::DescribeOwn(internal::Appearance& look) const {
  look.Add(sprite ? sprite->serial() : 0);
  look.Add(type);
  look.Add(fillAmount);
}

}  // namespace engine
