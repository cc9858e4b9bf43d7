#pragma once
// Sprite: a picture for Images, drawn procedurally at start or loaded from a PNG file. It keeps
// its pixels and makes its texture on first use. Made and read on any thread (the keys' pictures
// are painted on a worker); its texture is made on the main thread only.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/result.h"
#include "engine/ui/color.h"
#include "engine/ui/internal/texture.h"

namespace engine {

// Pixels that a sliced Image keeps unscaled at each edge, for frames and rounded corners.
struct SpriteBorder {
  int left = 0, bottom = 0, right = 0, top = 0;
};

class Sprite {
 public:
  using Border = SpriteBorder;

  // Paints each pixel with `painter(x, y)` (a Color), x right and y down from the top-left
  // pixel, row by row: a painter may keep what a row shares. Inlined, so that a picture costs
  // the painter's own work and no call per pixel.
  template <typename Painter>
  static std::shared_ptr<Sprite> Paint(std::string name, int width, int height, Painter&& painter,
                                       Border border = {}) {
    SDL_Surface* pixels = NewPixels(name, width, height);
    for (int y = 0; y < height; ++y) {
      // RGBA32 holds its bytes in this order whatever the machine's byte order.
      std::uint8_t* byte = static_cast<std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
      for (int x = 0; x < width; ++x, byte += 4) {
        const Color c = painter(x, y);
        byte[0] = Color::Byte(c.r);
        byte[1] = Color::Byte(c.g);
        byte[2] = Color::Byte(c.b);
        byte[3] = Color::Byte(c.a);
      }
    }
    return std::make_shared<Sprite>(std::move(name), pixels, border);
  }
  // A box with rounded corners (radius in pixels), a fill and an optional outline, sliced so
  // that it stretches to any size with its corners kept.
  static std::shared_ptr<Sprite> RoundedBox(std::string name, int radius, Color fill,
                                            Color outline = Color::Clear(), int outlineWidth = 0);
  // The sprite takes the file's name without its extension.
  static Result<std::shared_ptr<Sprite>> Load(const std::filesystem::path& png, Border border = {});

  Sprite(std::string name, SDL_Surface* pixels, Border border);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return pixels_->w; }
  int height() const { return pixels_->h; }
  const Border& border() const { return border_; }
  // The colour of one pixel, x right and y down from the top-left one.
  Color PixelAt(int x, int y) const;
  // Tells sprites apart over the process's life, where a later one may reuse an earlier one's
  // address.
  std::uint64_t serial() const { return serial_; }

  SDL_Texture* TextureFor(SDL_Renderer* renderer);

 private:
  // Blank RGBA32 pixels for Paint; throws when SDL has no memory for them.
  static SDL_Surface* NewPixels(const std::string& name, int width, int height);

  std::string name_;
  SDL_Surface* pixels_;
  Border border_;
  std::uint64_t serial_;
  internal::OwnedTexture texture_;
};

}  // namespace engine
