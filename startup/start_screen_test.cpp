// The start screen as the first scene draws it: up on the first frame, before anything of the
// start-up has answered, and its ring turning frame by frame while the scene waits.
#include "startup/start_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "startup/scene_custom_code.h"
#include "startup/testing/config_folder.h"

namespace pianino {
namespace {

using engine::Color;

const StartScreenLook kLook{"Pianino", Color::Rgb(40, 45, 54), Color::Rgb(230, 233, 240),
                            Color::Rgb(240, 178, 60), Color::Rgb(64, 71, 84)};

constexpr int kWidth = 1280, kHeight = 720;

// How many pixels of a frame have one colour, and where they lie on average.
struct Patch {
  int pixels = 0;
  double x = 0, y = 0;
};

class StartScreenTest : public ::testing::Test {
 protected:
  StartScreenTest()
      : target_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(target_)) {}
  ~StartScreenTest() override {
    ui_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  void SetUp() override {
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    ui_ = std::make_unique<engine::UiSystem>(renderer_, kWidth, kHeight);
  }

  Patch Find(Color colour) {
    SDL_Surface* frame = ui_->ReadFrame();
    const Uint32 wanted = SDL_MapRGB(frame->format, Color::Byte(colour.r), Color::Byte(colour.g),
                                     Color::Byte(colour.b));
    Patch patch;
    for (int y = 0; y < frame->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                                        y * frame->pitch);
      for (int x = 0; x < frame->w; ++x) {
        if ((row[x] & 0x00FFFFFF) != (wanted & 0x00FFFFFF)) continue;
        ++patch.pixels;
        patch.x += x;
        patch.y += y;
      }
    }
    SDL_FreeSurface(frame);
    if (patch.pixels > 0) {
      patch.x /= patch.pixels;
      patch.y /= patch.pixels;
    }
    return patch;
  }

  engine::Engine engine_;
  testing::ConfigFolder config_;

 private:
  SDL_Surface* target_;
  SDL_Renderer* renderer_;
  std::unique_ptr<engine::UiSystem> ui_;
};

TEST_F(StartScreenTest, TheFirstSceneShowsTheNameAndTheRingOnItsFirstFrame) {
  BuildSceneCustomCode(kLook);
  engine_.Tick();
  EXPECT_GT(Find(kLook.background).pixels, kWidth * kHeight * 8 / 10) << "no black window";
  const Patch title = Find(kLook.titleInk);
  const Patch arc = Find(kLook.ring);
  const Patch track = Find(kLook.track);
  EXPECT_GT(title.pixels, 1000);
  EXPECT_GT(arc.pixels, 200);
  EXPECT_GT(track.pixels, 2 * arc.pixels) << "most of the ring waits under the arc";
  EXPECT_LT(title.y, track.y) << "the name above the ring";
  EXPECT_NEAR(title.x, kWidth / 2.0, kWidth * 0.05);
}

TEST_F(StartScreenTest, TheRingTurnsClockwiseFrameByFrame) {
  BuildStartScreen(kLook);
  engine_.Tick();
  const Patch track = Find(kLook.track);
  const Patch before = Find(kLook.ring);
  for (int frame = 0; frame < 12; ++frame) engine_.Tick();  // a fifth of a second
  const Patch after = Find(kLook.ring);
  EXPECT_NEAR(after.pixels, before.pixels, before.pixels * 0.1) << "the arc keeps its length";
  // Starting right of the top, a clockwise turn brings the arc's middle down on the right.
  EXPECT_GT(before.x, track.x);
  EXPECT_GT(after.y, before.y + 5);
}

}  // namespace
}  // namespace pianino
