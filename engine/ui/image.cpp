#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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
  const std::array<Point, 4> corners{Point{to.x, to.y}, Point{to.xMax(), to.y},
                                     Point{to.xMax(), to.yMax()}, Point{to.x, to.yMax()}};
  std::array<SDL_Vertex, 4> vertices{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Point at = internal::Turn(corners[i], context.pivot, context.angle);
    vertices[i] = SDL_Vertex{{at.x, at.y}, colour, {0, 0}};
  }
  constexpr int kTriangles[] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     kTriangles, static_cast<int>(std::size(kTriangles)));
}

// The sector of `to` that sweeps `fill` of a turn from 12 o'clock about its centre, as a fan of
// triangles whose outer points run along the rectangle's edge (its corners included, so that
// the edge stays straight), with the sprite mapped over the whole rectangle.
void DrawRadial(const DrawContext& context, SDL_Texture* texture, const Rect& to, float fill,
                bool clockwise, Color drawn) {
  constexpr float kTurn = 2.0f * 3.14159265358979f;
  const float halfWidth = to.width / 2, halfHeight = to.height / 2;
  const Point centre{to.x + halfWidth, to.y + halfHeight};
  const float sweep = fill * kTurn;
  // Angles clockwise from 12 o'clock at which the edge turns a corner.
  const float corner = std::atan2(halfWidth, halfHeight);
  std::vector<float> angles{0.0f};
  for (float at : {corner, kTurn / 2 - corner, kTurn / 2 + corner, kTurn - corner}) {
    if (at < sweep) angles.push_back(at);
  }
  angles.push_back(sweep);

  const SDL_Color colour{Color::Byte(drawn.r), Color::Byte(drawn.g), Color::Byte(drawn.b),
                         Color::Byte(drawn.a)};
  auto vertex = [&](Point at) {
    const Point turned = internal::Turn(at, context.pivot, context.angle);
    return SDL_Vertex{
        {turned.x, turned.y}, colour, {(at.x - to.x) / to.width, (at.y - to.y) / to.height}};
  };
  std::vector<SDL_Vertex> vertices{vertex(centre)};
  for (float angle : angles) {
    const float dx = std::sin(angle) * (clockwise ? 1.0f : -1.0f), dy = -std::cos(angle);
    const float reach = std::min(std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : INFINITY,
                                 std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : INFINITY);
    vertices.push_back(vertex({centre.x + dx * reach, centre.y + dy * reach}));
  }
  std::vector<int> triangles;
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
    triangles.insert(triangles.end(), {0, i, i + 1});
  }
  SDL_RenderGeometry(context.renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                     triangles.data(), static_cast<int>(triangles.size()));
}

}  // namespace

void Image::Draw(const DrawContext& context) {
  const Color drawn = DrawColor(context);
  if (drawn.a <= 0.0f) return;
  Rect to = context.screenRect;
  const float fill = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  const bool radial = type == Type::Filled && fillMethod == FillMethod::Sector;
  if (!radial) to.width *= fill;
  if (to.width <= 0 || to.height <= 0 || fill <= 0) return;

  SDL_Renderer* renderer = context.renderer;
  SDL_Texture* texture = sprite ? sprite->TextureFor(renderer) : nullptr;
  if (radial) {
    // The vertices carry the colour; a tint left on the texture would apply twice.
    if (texture != nullptr) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return DrawRadial(context, texture, to, fill, fillClockwise, drawn);
  }
  if (texture == nullptr) {
    // An opaque box covers what lies under it whether blended or not, and the software renderer
    // fills unblended many times faster: a band across the screen costs milliseconds otherwise.
    const bool opaque = Color::Byte(drawn.a) == 255 && context.angle == 0;
    SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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

void Image::DescribeOwn(Appearance& look) const {
  look.Add(sprite ? sprite->serial() : 0);
  look.Add(type);
  look.Add(fillAmount);
  look.Add(fillMethod);
  look.Add(fillClockwise);
}

}  // namespace engine
