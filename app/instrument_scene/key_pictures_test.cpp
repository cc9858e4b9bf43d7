// The key pictures read apart at a glance. A press shows the same picture whatever made it (the
// mouse, a finger, a computer key), so it is legible for all of them once the pressed picture
// stands apart from the resting and from the lit one at least as far as the lit one stands apart
// from the resting one: a press on a chord's lit key shows too.
#include "app/instrument_scene/key_pictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "instrument/core_audio.h"

namespace pianino {
namespace {

struct Lab {
  double l, a, b;
};

// sRGB bytes to CIELAB under D65, so that distances follow what the eye sees.
Lab ToLab(Uint8 red, Uint8 green, Uint8 blue) {
  const auto linear = [](Uint8 byte) {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(red), g = linear(green), b = linear(blue);
  const auto f = [](double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
  };
  const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

// Draws pictures over the keyboard's dark band with the software renderer and reads them back.
class PictureReader {
 public:
  PictureReader()
      : target_(SDL_CreateRGBSurfaceWithFormat(0, 256, 640, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(target_)) {}
  ~PictureReader() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  bool ready() const { return renderer_ != nullptr; }

  std::vector<Lab> Read(engine::Sprite& sprite) {
    SDL_SetRenderDrawColor(renderer_, 16, 17, 20, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect place{0, 0, sprite.width(), sprite.height()};
    SDL_RenderCopy(renderer_, sprite.TextureFor(renderer_), nullptr, &place);
    std::vector<Lab> pixels;
    for (int y = 0; y < place.h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target_->pixels) +
                                                        y * target_->pitch);
      for (int x = 0; x < place.w; ++x) {
        Uint8 r, g, b;
        SDL_GetRGB(row[x], target_->format, &r, &g, &b);
        pixels.push_back(ToLab(r, g, b));
      }
    }
    return pixels;
  }

 private:
  SDL_Surface* target_;
  SDL_Renderer* renderer_;
};

// The mean colour difference (CIE76) between two drawings of one size.
double MeanDifference(const std::vector<Lab>& first, const std::vector<Lab>& second) {
  double sum = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    sum += std::hypot(first[i].l - second[i].l, first[i].a - second[i].a, first[i].b - second[i].b);
  }
  return sum / static_cast<double>(first.size());
}

TEST(KeyPicturesTest, PressedStandsApartFromRestingAndLitAsFarAsLitFromResting) {
  PictureReader reader;
  ASSERT_TRUE(reader.ready()) << SDL_GetError();
  const auto pictures = PaintKeyPictures();
  struct Colour {
    const char* name;
    int normal, pressed, lit;
  };
  const Colour colours[] = {
      {"black", CoreAudio::kBlackNormal, CoreAudio::kBlackPressed, CoreAudio::kBlackLit},
      {"white", CoreAudio::kWhiteNormal, CoreAudio::kWhitePressed, CoreAudio::kWhiteLit},
  };
  for (const Colour& colour : colours) {
    SCOPED_TRACE(colour.name);
    const std::vector<Lab> normal = reader.Read(*pictures[colour.normal]);
    const std::vector<Lab> pressed = reader.Read(*pictures[colour.pressed]);
    const std::vector<Lab> lit = reader.Read(*pictures[colour.lit]);
    const double litFromNormal = MeanDifference(lit, normal);
    EXPECT_GE(MeanDifference(pressed, normal), litFromNormal);
    EXPECT_GE(MeanDifference(pressed, lit), litFromNormal);
  }
}

// The keys' front corners are rounded; their top edge runs on under the fallboard, square.
TEST(KeyPicturesTest, FrontCornersAreCutAndTheTopEdgeIsNot) {
  const KeyPictures pictures = PaintKeyPictures();
  for (const int index : {CoreAudio::kBlackNormal, CoreAudio::kWhiteNormal}) {
    const engine::Sprite& key = *pictures[index];
    SCOPED_TRACE(key.name());
    const int right = key.width() - 1, front = key.height() - 1;
    EXPECT_LT(key.PixelAt(0, front).a, 0.1f);
    EXPECT_LT(key.PixelAt(right, front).a, 0.1f);
    EXPECT_EQ(key.PixelAt(0, 0).a, 1.0f);
    EXPECT_EQ(key.PixelAt(right, 0).a, 1.0f);
    EXPECT_EQ(key.PixelAt(key.width() / 2, front).a, 1.0f);
    EXPECT_EQ(key.PixelAt(0, key.height() / 2).a, 1.0f);
  }
}

bool SamePixels(const engine::Sprite& first, const engine::Sprite& second) {
  if (first.width() != second.width() || first.height() != second.height()) return false;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      const engine::Color a = first.PixelAt(x, y), b = second.PixelAt(x, y);
      if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
    }
  }
  return true;
}

// Painted on a worker at the start, or here when no start asked for that: either way every
// keyboard gets the one set, as a fresh painting would look.
class SharedKeyPicturesTest : public ::testing::TestWithParam<bool> {};

TEST_P(SharedKeyPicturesTest, EveryCallHandsOutTheOneSetAsFreshlyPainted) {
  if (GetParam()) PaintKeyPicturesInBackground();
  const KeyPictures first = SharedKeyPictures();
  const KeyPictures fresh = PaintKeyPictures();
  EXPECT_EQ(SharedKeyPictures(), first);
  for (std::size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(fresh[i]->name());
    ASSERT_NE(first[i], nullptr);
    EXPECT_EQ(first[i]->name(), fresh[i]->name());
    EXPECT_TRUE(SamePixels(*first[i], *fresh[i]));
  }
}

INSTANTIATE_TEST_SUITE_P(PaintedWhere, SharedKeyPicturesTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OnAWorker" : "OnFirstUse"; });

}  // namespace
}  // namespace pianino
