#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// Pixels of the frame that are not the black background.
int LitPixels(UiSystem& ui) {
  SDL_Surface* frame = ui.ReadFrame();
  int lit = 0;
  for (int y = 0; y < frame->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                                      y * frame->pitch);
    for (int x = 0; x < frame->w; ++x) lit += (row[x] & 0x00FFFFFF) != 0;
  }
  SDL_FreeSurface(frame);
  return lit;
}

TEST(UiSystemTest, WhatAMaskHidesWhollyLeavesNoPixel) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    Engine engine;
    UiSystem ui(renderer, 100, 100);
    SceneObject* canvas = SceneObject::Create("canvas");
    canvas->AddComponent<UiRect>();
    canvas->AddComponent<Canvas>();
    // A window onto the lower half, whose top edge falls inside a pixel row.
    SceneObject* window = SceneObject::Create("window", &canvas->transform());
    window->AddComponent<UiRect>()->SetAnchors({0, 0}, {1, 0.496f});
    window->AddComponent<RectMask>();
    // A list of its own slid up out of the window, the way a closed panel waits, with a row
    // that reaches down past the window's edge.
    SceneObject* list = SceneObject::Create("list", &window->transform());
    list->AddComponent<UiRect>()->SetAnchors({0, 1}, {1, 1.5f});
    list->AddComponent<RectMask>();
    SceneObject* row = SceneObject::Create("row", &list->transform());
    row->AddComponent<UiRect>()->SetAnchors({0, -2}, {1, 1});
    row->AddComponent<Image>()->color = Color::White();
    engine.Tick();
    EXPECT_EQ(LitPixels(ui), 0);

    static_cast<UiRect&>(list->transform()).SetAnchors({0, 0.5f}, {1, 1});
    engine.Tick();
    EXPECT_GT(LitPixels(ui), 0) << "slid back in, it shows";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace engine
