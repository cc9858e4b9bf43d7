#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_area.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite.h"
#include "engine/ui/testing/software_target.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// The frame's pixels, row by row.
std::vector<Uint32> Pixels(UiSystem& ui) {
  SDL_Surface* frame = ui.ReadFrame();
  std::vector<Uint32> pixels;
  for (int y = 0; y < frame->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                                      y * frame->pitch);
    pixels.insert(pixels.end(), row, row + frame->w);
  }
  SDL_FreeSurface(frame);
  return pixels;
}

// Pixels of the frame that are not the black background.
int LitPixels(UiSystem& ui) {
  // With drawEveryFrame on, the frame was drawn during the tick, so this reads that picture
  // without drawing again. The caller of ReadFrame owns the surface, hence the free below.
  SDL_Surface* frame = ui.ReadFrame();
  int lit = 0;
  for (int y = 0; y < frame->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                                      y * frame->pitch);
    // Masks off alpha, so opaque black, 0xFF000000, counts as dark.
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
    SceneObject* window = SceneObject::Create("window", &canvas->node());
    window->AddComponent<UiRect>()->SetAnchors({0, 0}, {1, 0.496f});
    window->AddComponent<ClipArea>();
    // A list of its own slid up out of the window, the way a closed panel waits, with a row
    // that reaches down past the window's edge.
    SceneObject* list = SceneObject::Create("list", &window->node());
    list->AddComponent<UiRect>()->SetAnchors({0, 1}, {1, 1.5f});
    list->AddComponent<ClipArea>();
    SceneObject* row = SceneObject::Create("row", &list->node());
    row->AddComponent<UiRect>()->SetAnchors({0, -2}, {1, 1});
    row->AddComponent<Image>()->color = Color::White();
    engine.Tick();
    EXPECT_EQ(LitPixels(ui), 0);

    static_cast<UiRect&>(list->node()).SetAnchors({0, 0.5f}, {1, 1});
    engine.Tick();
    EXPECT_GT(LitPixels(ui), 0) << "slid back in, it shows";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// A canvas drawn by the software renderer: a box with a picture, a label beside it, and a
// panel (under a fade group) with a box of its own.
class RepaintTest : public ::testing::Test {
 protected:
  RepaintTest() : ui(target_.renderer, 200, 100) {
    SceneObject* canvas = SceneObject::Create("canvas");
    canvas->AddComponent<UiRect>();
    canvas->AddComponent<Canvas>();
    box = Place("box", canvas, {0, 0}, {0.25f, 1});
    image = box->AddComponent<Image>();
    image->sprite = Sprite::RoundedBox("round", 4, Color::White());
    image->type = Image::Type::Sliced;
    label = Place("label", canvas, {0.25f, 0}, {0.5f, 1})->AddComponent<Text>();
    label->text = "0:00";
    label->fontSize = 20;
    panel = Place("panel", canvas, {0.5f, 0}, {1, 1});
    fade = panel->AddComponent<FadeGroup>();
    inner = Place("inner", panel, {0, 0}, {0.5f, 1});
    inner->AddComponent<Image>()->color = Color::Rgb(0, 0, 255);
    Place("inner2", panel, {0.5f, 0}, {1, 1})->AddComponent<Image>();
  }
  static SceneObject* Place(const char* name, SceneObject* parent, Point min, Point max) {
    SceneObject* object = SceneObject::Create(name, &parent->node());
    object->AddComponent<UiRect>()->SetAnchors(min, max);
    return object;
  }
  UiRect& RectOf(SceneObject* object) { return static_cast<UiRect&>(object->node()); }
  // How many of `count` frames painted the canvases.
  int Repaints(int count) {
    int painted = 0;
    for (int i = 0; i < count; ++i) {
      engine.Tick();
      painted += ui.repainted();
    }
    return painted;
  }

  // Every kind of change that shows in the picture.
  std::vector<std::pair<const char*, std::function<void()>>> Changes() {
    return {
        {"image colour", [&] { image->color = Color::Rgb(255, 0, 0); }},
        {"another sprite", [&] { image->sprite = Sprite::RoundedBox("round", 4, Color::White()); }},
        {"no sprite", [&] { image->sprite = nullptr; }},
        {"image type", [&] { image->type = Image::Type::Filled; }},
        {"fill amount", [&] { image->fillAmount = 0.5f; }},
        {"button tint", [&] { image->SetTint(Color::Rgb(200, 200, 200)); }},
        {"text", [&] { label->text = "0:01"; }},
        {"font size", [&] { label->fontSize = 21; }},
        {"alignment", [&] { label->alignment = TextAnchor::TopLeft; }},
        {"text colour", [&] { label->color = Color::Rgb(0, 255, 0); }},
        {"moved", [&] { RectOf(box).offset.x += 1; }},
        {"resized", [&] { RectOf(box).size.y -= 1; }},
        {"scaled",
         [&] {
           RectOf(panel).localScale = {0.9f, 0.9f, 1};
         }},
        {"turned", [&] { RectOf(box).rotation = 10; }},
        {"faded", [&] { fade->SetAlpha(0.5f); }},
        {"reordered", [&] { inner->node().SetOrder(1); }},
        {"masked", [&] { panel->AddComponent<ClipArea>(); }},
        {"hidden", [&] { inner->SetActiveOwn(false); }},
        {"graphic off", [&] { image->SetEnabled(false); }},
        {"text past its box",
         [&] {
           label->wrap = false;
           label->text = "a caption far longer than its box";
         }},
        {"text back within its box", [&] { label->text = "1"; }},
        {"background", [&] { ui.background = Color::Rgb(10, 10, 10); }},
        {"screen size", [&] { ui.Resize(150, 100); }},
        {"painted over", [&] { ui.Invalidate(); }},
    };
  }

  // Order matters: ui needs the renderer and the engine when it is made, and members are destroyed
  // in reverse, so ui goes before both.
  testing::SoftwareTarget target_;
  Engine engine;
  UiSystem ui;
  SceneObject* box = nullptr;
  Image* image = nullptr;
  Text* label = nullptr;
  SceneObject* panel = nullptr;
  FadeGroup* fade = nullptr;
  SceneObject* inner = nullptr;
};

TEST_F(RepaintTest, AnIdleCanvasIsPaintedOnceAndNotAgain) {
  EXPECT_EQ(Repaints(1), 1);
  EXPECT_EQ(Repaints(30), 0);
  EXPECT_GT(LitPixels(ui), 0) << "the frame still holds the picture";
}

TEST_F(RepaintTest, EveryChangeThatShowsPaintsTheNextFrameOnly) {
  Repaints(1);
  for (const auto& [name, change] : Changes()) {
    SCOPED_TRACE(name);
    change();
    EXPECT_EQ(Repaints(1), 1);
    EXPECT_EQ(Repaints(3), 0);
  }
}

// What stands in the frame outside the painted rectangles stays: paint it over with a colour of
// no graphic's, and a key pressed shows that colour everywhere but on the key.
TEST_F(RepaintTest, AChangedKeyRepaintsOnlyItsRectangle) {
  constexpr Uint32 kMagenta = 0xFFFF00FF;
  Repaints(1);
  SDL_SetRenderTarget(target_.renderer, ui.frame());
  SDL_SetRenderDrawColor(target_.renderer, 255, 0, 255, 255);
  SDL_RenderClear(target_.renderer);
  image->SetTint(Color::Rgb(200, 200, 200));  // the box is pressed
  ASSERT_EQ(Repaints(1), 1);
  // The box covers x 0..50 of 200 and the full height; a pixel more on its right.
  ASSERT_EQ(ui.repaintedRects().size(), 1u);
  const SDL_Rect key{0, 0, 51, 100};
  EXPECT_TRUE(SDL_RectEquals(&ui.repaintedRects()[0], &key));
  const std::vector<Uint32> partial = Pixels(ui);
  ui.Invalidate();
  Repaints(1);
  const std::vector<Uint32> full = Pixels(ui);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Uint32 expected = x < key.w ? full[y * 200 + x] : kMagenta;
      ASSERT_EQ(partial[y * 200 + x], expected) << "at " << x << "," << y;
    }
  }
}

// Each change painted where it changed gives the picture a full paint gives.
TEST_F(RepaintTest, APartialRepaintLooksAsAFullOne) {
  Repaints(1);
  for (const auto& [name, change] : Changes()) {
    SCOPED_TRACE(name);
    change();
    Repaints(1);
    const std::vector<Uint32> partial = Pixels(ui);
    ui.Invalidate();
    Repaints(1);
    ASSERT_EQ(partial, Pixels(ui));
  }
}

TEST_F(RepaintTest, ASkippedFrameShowsTheLastChange) {
  Repaints(1);
  const int before = LitPixels(ui);
  inner->SetActiveOwn(false);
  Repaints(3);
  EXPECT_LT(LitPixels(ui), before);
}

TEST_F(RepaintTest, ASlidingPanelPaintsEveryFrameUntilItStops) {
  auto* animator = panel->AddComponent<Animator>();
  animator->AddBool({"open", {}, {Point{100, 0}, {}, {}}, {Point{0, 0}, {}, {}}, 0.5f});
  Repaints(3);
  animator->SetBool("open", true);
  EXPECT_EQ(Repaints(30), 30);  // 0.5 s at 1/60 s
  EXPECT_FALSE(animator->isAnimating());
  EXPECT_LE(Repaints(3), 1);  // the last step may land in the frame after
  EXPECT_EQ(Repaints(3), 0);
}

}  // namespace
}  // namespace engine
