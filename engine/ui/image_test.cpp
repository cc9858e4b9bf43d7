/*
 * Draws Image components into an off-screen software target and compares single pixels of the
 * frame read back with expected values. In both tests, objects are placed under a canvas, one
 * engine tick draws them, and the frame is then read and freed. The sector cases change one image
 * from tick to tick, while the plain box cases each build their own target, engine and UI.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/testing/software_target.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// A white image over the whole of a 100x100 frame.
class RadialFillTest : public ::testing::Test {
 protected:
  RadialFillTest() : ui(target.renderer, 100, 100) {
    SceneObject* canvas = SceneObject::Create("canvas");
    canvas->AddComponent<UiRect>();
    canvas->AddComponent<Canvas>();
    SceneObject* ring = SceneObject::Create("ring", &canvas->node());
    ring->AddComponent<UiRect>()->SetAnchors({0, 0}, {1, 1});
    image = ring->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Sector;
  }

  // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
  // pixels. The mask drops the top byte: a pixel with nothing set in its low 24 bits counts as
  // unlit.
  bool Lit(SDL_Surface* frame, int x, int y) {
    const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
    return (reinterpret_cast<const Uint32*>(row)[x] & 0x00FFFFFF) != 0;
  }

  // Declared before `ui`, whose constructor takes the target's renderer; members are built in this
  // order and destroyed in reverse.
  testing::SoftwareTarget target{100, 100};
  Engine engine;
  UiSystem ui;
  Image* image = nullptr;
};

TEST_F(RadialFillTest, FillsTheSweepFromTwelveOClockAndNothingElse) {
  struct Case {
    float fill;
    bool clockwise;
    // Lit or not at the quarters' centres, top-left, top-right, bottom-right, bottom-left, and
    // on either side of the diagonal in the top-right quarter: (60, 10) above it, (90, 40) below.
    bool topLeft, topRight, bottomRight, bottomLeft, aboveDiagonal, belowDiagonal;
  };
  // A fill of 0.125 clockwise sweeps 45 degrees. From the centre (50, 50), the point (60, 10) lies
  // about 14 degrees past 12 o'clock and is lit, while (90, 40) lies about 76 degrees past it and
  // is not. Anticlockwise, 0.25 lights the top-left quarter alone.
  const Case cases[] = {
      {0.0f, true, false, false, false, false, false, false},
      {0.125f, true, false, false, false, false, true, false},
      {0.25f, true, false, true, false, false, true, true},
      {0.5f, true, false, true, true, false, true, true},
      {0.75f, true, false, true, true, true, true, true},
      {1.0f, true, true, true, true, true, true, true},
      {0.25f, false, true, false, false, false, false, false},
      {0.75f, false, true, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fill << (c.clockwise ? " clockwise" : " anticlockwise"));
    image->fillAmount = c.fill;
    image->fillClockwise = c.clockwise;
    engine.Tick();
    SDL_Surface* frame = ui.ReadFrame();
    EXPECT_EQ(Lit(frame, 25, 25), c.topLeft);
    EXPECT_EQ(Lit(frame, 75, 25), c.topRight);
    EXPECT_EQ(Lit(frame, 75, 75), c.bottomRight);
    EXPECT_EQ(Lit(frame, 25, 75), c.bottomLeft);
    EXPECT_EQ(Lit(frame, 60, 10), c.aboveDiagonal);
    EXPECT_EQ(Lit(frame, 90, 40), c.belowDiagonal);
    SDL_FreeSurface(frame);
  }
}

// A plain box over a red one: only a box that is opaque once its own alpha and its group's
// fade are taken together may hide what lies under it.
TEST(PlainBoxTest, CoversWhatLiesUnderOnlyWhenOpaque) {
  struct Case {
    const char* name;
    float colourAlpha;
    float fade;
    Uint8 red, blue;  // of the pixel drawn, each within 2
  };
  // Colour alpha and fade multiply, so either one at 0.5 mixes blue and red evenly: 255 * 0.5 is
  // about 128 in each channel.
  const Case cases[] = {
      {"opaque", 1.0f, 1.0f, 0, 255},
      {"translucent colour", 0.5f, 1.0f, 128, 128},
      {"half faded", 1.0f, 0.5f, 128, 128},
      {"faded out", 1.0f, 0.0f, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::SoftwareTarget target{10, 10};
    Engine engine;
    UiSystem ui(target.renderer, 10, 10);
    SceneObject* canvas = SceneObject::Create("canvas");
    canvas->AddComponent<UiRect>();
    canvas->AddComponent<Canvas>();
    // Creation order matters: "box" comes second among the canvas's children, so it is drawn over
    // "under".
    for (const char* name : {"under", "box"}) {
      SceneObject* layer = SceneObject::Create(name, &canvas->node());
      layer->AddComponent<UiRect>()->SetAnchors({0, 0}, {1, 1});
      layer->AddComponent<Image>()->color = Color::Rgb(255, 0, 0);
    }
    SceneObject* box = SceneObject::Find("canvas/box");
    box->GetComponent<Image>()->color = Color{0, 0, 1, c.colourAlpha};
    box->AddComponent<FadeGroup>()->SetAlpha(c.fade);
    engine.Tick();
    SDL_Surface* frame = ui.ReadFrame();
    ASSERT_NE(frame, nullptr);
    // Row 5, then pixel 5 in it, well away from the edges of the 10x10 frame.
    const auto* middle = static_cast<const Uint8*>(frame->pixels) + 5 * frame->pitch;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(middle)[5], frame->format, &r, &g, &b);
    EXPECT_NEAR(r, c.red, 2);
    EXPECT_EQ(g, 0);
    EXPECT_NEAR(b, c.blue, 2);
    SDL_FreeSurface(frame);
  }
}

}  // namespace
}  // namespace engine
