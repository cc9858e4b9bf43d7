/*
 * Checks FitWindow against a table of displays and frames by properties rather than exact
 * rectangles, and WindowPixels against a real SDL window that is resized while its renderer
 * targets a texture.
 */
#include "app/window_fit.h"

#include <gtest/gtest.h>

namespace pianino {
namespace {

TEST(WindowFitTest, TheFrameStaysInsideTheUsableAreaAtTheLargestSizeOfTheShape) {
  struct Case {
    const char* name;
    SDL_Rect usable;
    WindowBorders borders;
    int shapeW, shapeH;
  };
  // Borders are in the order top, left, bottom, right. In the title bar case the room is 1918 x
  // 1053; the full width would need a height of 1078, so the height is capped at 1053 and the
  // width becomes 1872, placed at x = 1 + 23 = 24, y = 22.
  const Case cases[] = {
      {"no window manager", {0, 0, 1920, 1080}, {}, 16, 9},
      {"title bar on a full-size display", {0, 0, 1920, 1080}, {22, 1, 5, 1}, 16, 9},
      {"panel at the top", {0, 27, 1920, 1053}, {30, 4, 4, 4}, 16, 9},
      {"dock at the left", {70, 0, 1850, 1200}, {37, 0, 0, 0}, 16, 9},
      {"second display to the right", {1920, 0, 2560, 1440}, {22, 1, 5, 1}, 16, 9},
      {"portrait display", {0, 0, 1080, 1920}, {22, 1, 5, 1}, 16, 9},
      {"4:3 window", {0, 0, 1366, 768}, {22, 1, 5, 1}, 4, 3},
      {"small display", {0, 0, 800, 600}, {22, 1, 5, 1}, 16, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SDL_Rect in = FitWindow(c.usable, c.borders, c.shapeW, c.shapeH);
    EXPECT_GE(in.x - c.borders.left, c.usable.x);
    EXPECT_GE(in.y - c.borders.top, c.usable.y);
    EXPECT_LE(in.x + in.w + c.borders.right, c.usable.x + c.usable.w);
    EXPECT_LE(in.y + in.h + c.borders.bottom, c.usable.y + c.usable.h);
    // Rounding one side down shifts the ratio by less than 2 / height for these shapes: the
    // portrait case gives 1078 x 606, a ratio of 1.7789 against 1.7778, within 0.0033.
    EXPECT_NEAR(static_cast<double>(in.w) / in.h, static_cast<double>(c.shapeW) / c.shapeH,
                2.0 / in.h);
    // The largest: it fills the room one way or the other, to the pixel.
    const int roomW = c.usable.w - c.borders.left - c.borders.right;
    const int roomH = c.usable.h - c.borders.top - c.borders.bottom;
    EXPECT_TRUE(roomW - in.w <= 1 || roomH - in.h <= 1) << in.w << "x" << in.h;
  }
}

// The screen follows the window's size also while the renderer draws into the frame picture,
// which an idle screen leaves as its target between frames.
TEST(WindowFitTest, WindowPixelsAreTheWindowsWhileAPictureIsTheTarget) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // Created without SDL_WINDOW_ALLOW_HIGHDPI, so its pixels equal the sizes set below.
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1600, 900, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_Texture* frame =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1600, 900);
  ASSERT_NE(frame, nullptr) << SDL_GetError();
  ASSERT_EQ(SDL_SetRenderTarget(renderer, frame), 0) << SDL_GetError();
  // None of these sizes is the texture's 1600 x 900, so an answer taken from the render target
  // would fail each time.
  for (const SDL_Point size : {SDL_Point{1400, 700}, SDL_Point{800, 400}, SDL_Point{2560, 1080}}) {
    SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
    SDL_SetWindowSize(window, size.x, size.y);
    const SDL_Point pixels = WindowPixels(window);
    EXPECT_EQ(pixels.x, size.x);
    EXPECT_EQ(pixels.y, size.y);
  }
  // Released in reverse order of creation, since the texture belongs to the renderer and the
  // renderer draws to the window.
  SDL_DestroyTexture(frame);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace pianino
