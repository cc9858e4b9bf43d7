/*
 * Makes sprites from painted or loaded pixels, both ending up as RGBA32 surfaces that the sprite
 * owns and frees. Pixels can be prepared away from the main thread; the texture is made from them
 * only when drawing first asks for it, and is then kept.
 */
#include "engine/ui/sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/main_thread.h"

namespace engine {

namespace {

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};  // 0 stands for no sprite
  // Atomic because sprites are made on several threads; relaxed order is enough, as the numbers
  // only have to differ.
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// Takes over the surface, which the destructor frees, so the caller must not free it.
Sprite::Sprite(std::string name, SDL_Surface* pixels, Border border)
    : name_(std::move(name)), pixels_(pixels), border_(border), serial_(NextSerial()) {}

Sprite::~Sprite() {
  SDL_FreeSurface(pixels_);
}

SDL_Surface* Sprite::NewPixels(const std::string& name, int width, int height) {
  SDL_Surface* pixels =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (pixels == nullptr) {
    throw std::runtime_error("cannot make the sprite " + name + ": " + SDL_GetError());
  }
  return pixels;
}

std::shared_ptr<Sprite> Sprite::RoundedBox(std::string name, int radius, Color fill, Color outline,
                                           int outlineWidth) {
  // Radius 8 gives 18 by 18 pixels: borders of 8 and a middle of 2.
  const int size = 2 * radius + 2;  // two corners and a stretchable middle
  const float r = static_cast<float>(radius);
  return Paint(std::move(name), size, size,
               [&](int x, int y) {
                 // Distance from the nearest corner's centre, for pixels inside the corner squares.
                 const float px = x + 0.5f, py = y + 0.5f;
                 // Between the corner squares the clamp returns the pixel's own coordinate, so
                 // that axis adds nothing to the distance.
                 const float cx = std::clamp(px, r, size - r), cy = std::clamp(py, r, size - r);
                 const float distance = std::hypot(px - cx, py - cy);
                 // Fades the edge over one pixel. For radius 8, a distance of 7.5 is fully
                 // covered, 8 half and 8.5 not at all.
                 const float coverage = std::clamp(r - distance + 0.5f, 0.0f, 1.0f);
                 const bool onOutline =
                     outlineWidth > 0 &&
                     (distance > r - outlineWidth || px < outlineWidth || py < outlineWidth ||
                      px > size - outlineWidth || py > size - outlineWidth);
                 Color c = onOutline ? outline : fill;
                 // Coverage scales only the opacity, so edge pixels keep their colour.
                 c.a *= coverage;
                 return c;
               },
               {radius, radius, radius, radius});
}

Result<std::shared_ptr<Sprite>> Sprite::Load(const std::filesystem::path& png, Border border) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (loaded == nullptr) {
    return Error{Error::Category::Io,
                 "cannot load the picture " + png.string() + ": " + IMG_GetError()};
  }
  // Files come in many pixel formats; converting gives loaded sprites the same layout as painted
  // ones.
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the check, so that a failed conversion does not leak the loaded surface.
  SDL_FreeSurface(loaded);
  if (pixels == nullptr) {
    return Error{Error::Category::Format,
                 "cannot convert the picture " + png.string() + ": " + SDL_GetError()};
  }
  return std::make_shared<Sprite>(png.stem().string(), pixels, border);
}

// x and y must lie inside the picture, as they index straight into its memory.
Color Sprite::PixelAt(int x, int y) const {
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_LockSurface(pixels_);
  // The pitch is a row's length in bytes and may include padding, so the row is found in bytes
  // before pixels are counted.
  const auto* row = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch;
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], pixels_->format, &r, &g, &b, &a);
  SDL_UnlockSurface(pixels_);
  return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

SDL_Texture* Sprite::TextureFor(SDL_Renderer* renderer) {
  PIANINO_ASSERT_MAIN_THREAD();
  // A failed creation leaves this null, so the caller gets null and the next call tries again.
  if (texture_.get() == nullptr) {
    texture_ = internal::OwnedTexture(SDL_CreateTextureFromSurface(renderer, pixels_));
    // Blending is set once here, so that transparent pixels and soft edges show what lies behind
    // them.
    if (SDL_Texture* made = texture_.get()) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  }
  return texture_.get();
}

}  // namespace engine
