#include "engine/ui/image.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

SDL_FRect ToSdl(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

// Nine pieces: the border's columns and rows are kept, the middle ones stretch.
void DrawSliced(SDL_Renderer* renderer, SDL_Texture* texture, const Sprite& sprite,
                const Rect& to) {
  const Sprite::Border& b = sprite.border();
  const std::array<int, 4> sourceX{0, b.left, sprite.width() - b.right, sprite.width()};
  const std::array<int, 4> sourceY{0, b.top, sprite.height() - b.bottom, sprite.height()};
  // When the rectangle is smaller than the border, the corners shrink together.
  const float fit = std::min(
      {1.0f, to.width / std::max(1, b.left + b.right), to.height / std::max(1, b.top + b.bottom)});
  const std::array<float, 4> targetX{to.x, to.x + b.left * fit, to.xMax() - b.right * fit,
                                     to.xMax()};
  const std::array<float, 4> targetY{to.y, to.y + b.top * fit, to.yMax() - b.bottom * fit,
                                     to.yMax()};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const SDL_Rect source{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                            sourceY[row + 1] - sourceY[row]};
      const SDL_FRect target{targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                             targetY[row + 1] - targetY[row]};
      if (source.w > 0 && source.h > 0 && target.w > 0 && target.h > 0) {
        SDL_RenderCopyF(renderer, texture, &source, &target);
      }
    }
  }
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
    const SDL_FRect box = ToSdl(to);
    SDL_RenderFillRectF(renderer, &box);
    return;
  }
  SDL_SetTextureColorMod(texture, Color::Byte(drawn.r), Color::Byte(drawn.g), Color::Byte(drawn.b));
  SDL_SetTextureAlphaMod(texture, Color::Byte(drawn.a));
  if (type == Type::Sliced) {
    DrawSliced(renderer, texture, *sprite, to);
    return;
  }
  const SDL_Rect source{0, 0, static_cast<int>(sprite->width() * fill + 0.5f), sprite->height()};
  const SDL_FRect target = ToSdl(to);
  SDL_RenderCopyF(renderer, texture, &source, &target);
}

}  // namespace engine
