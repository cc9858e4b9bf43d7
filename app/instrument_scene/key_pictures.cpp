#include "app/instrument_scene/key_pictures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <string>

#include "engine/platform/start_timeline.h"

namespace pianino {

namespace {

using engine::Color;

// Painted near the size a 1920-pixel-wide screen shows them at, so stretching stays gentle.
constexpr int kWhiteWidth = 128, kWhiteHeight = 560;
constexpr int kBlackWidth = 76, kBlackHeight = 340;

// How a key looks from above the keyboard, top (under the fallboard) to front edge.
struct KeyLook {
  Color faceTop;
  Color faceFront;
  Color lip;          // the key's front face, seen below its top
  float lipShare;     // of the height; a pressed key sinks and shows less of it
  float shadowShare;  // of the height darkened by the fallboard's shadow
  float shadowDepth;  // 0..1, how dark that shadow starts
  float bevelShare;   // of the width on each side sloping down (raised black keys), 0 for none
  Color bevel;
};

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Rounded front corners; the top edge runs on under the fallboard, so it stays square.
float Coverage(int x, int y, int width, int height, float radius) {
  const float px = x + 0.5f, py = y + 0.5f;
  const float cx = std::clamp(px, radius, width - radius);
  const float cy = std::min(py, height - radius);
  // Away from the corners nothing is cut, and most pixels are there.
  if (cx == px && cy == py) return 1.0f;
  return std::clamp(radius - std::hypot(px - cx, py - cy) + 0.5f, 0.0f, 1.0f);
}

Color Darker(Color c, float amount) {
  return Color::Lerp(c, Color::Black(), amount);
}

std::shared_ptr<engine::Sprite> PaintKey(const std::string& name, int width, int height,
                                         const KeyLook& look) {
  const float radius = width * 0.09f;
  const float lipStart = 1.0f - look.lipShare;
  // What a row shares (everything but the bevels, the seams and the corners), made once a row.
  int rowY = -1;
  bool inLip = false;
  Color rowColor;
  float shadow = 0;  // how much darker the fallboard makes the row; 0 below its shadow
  return engine::Sprite::Paint(name, width, height, [&](int x, int y) {
    const float v = (y + 0.5f) / height;  // 0 top .. 1 front
    const float u = (x + 0.5f) / width;   // 0 left .. 1 right
    if (y != rowY) {
      rowY = y;
      inLip = v >= lipStart;
      rowColor =
          inLip ? Color::Lerp(look.lip, Darker(look.lip, 0.25f), (v - lipStart) / look.lipShare)
                : Color::Lerp(look.faceTop, look.faceFront, Smooth(v / lipStart));
      shadow =
          v < look.shadowShare ? look.shadowDepth * (1.0f - Smooth(v / look.shadowShare)) : 0.0f;
    }
    Color c = rowColor;
    if (!inLip) {
      const float fromSide = std::min(u, 1.0f - u);
      if (fromSide < look.bevelShare) {
        c = Color::Lerp(look.bevel, c, Smooth(fromSide / look.bevelShare) * 0.6f);
      }
    }
    if (v < look.shadowShare) c = Darker(c, shadow);
    // A fine dark seam down each side keeps neighbouring white keys apart.
    if (x == 0 || x == width - 1) c = Darker(c, 0.35f);
    c.a = Coverage(x, y, width, height, radius);
    return c;
  });
}

KeyLook WhiteLook(Color top, Color front) {
  return {top, front, Darker(front, 0.12f), 0.035f, 0.06f, 0.35f, 0.0f, Color::Clear()};
}

KeyLook BlackLook(Color top, Color front, Color bevel) {
  return {top, front, Color::Lerp(front, Color::White(), 0.18f), 0.1f, 0.05f, 0.3f, 0.16f, bevel};
}

std::shared_future<KeyPictures>& SharedPainting() {
  static std::shared_future<KeyPictures> painting;
  return painting;
}

}  // namespace

KeyPictures PaintKeyPictures() {
  // Pressed keys turn blue, as far from their resting look as the amber of a lit key and far
  // from the amber too, so that a press on a lit chord key shows as well.
  KeyLook whitePressed = WhiteLook(Color::Rgb(62, 128, 230), Color::Rgb(98, 160, 250));
  whitePressed.lipShare = 0.012f;
  whitePressed.shadowShare = 0.14f;
  whitePressed.shadowDepth = 0.5f;

  // Pressed, a black key sinks level with the white ones: no front face, a flatter top.
  KeyLook blackPressed =
      BlackLook(Color::Rgb(20, 90, 255), Color::Rgb(60, 135, 255), Color::Rgb(12, 40, 150));
  blackPressed.lipShare = 0.025f;
  blackPressed.bevelShare = 0.08f;

  // Lit keys glow amber: the colour is the message, readable from across a room.
  return {
      PaintKey("key_black", kBlackWidth, kBlackHeight,
               BlackLook(Color::Rgb(24, 24, 28), Color::Rgb(52, 52, 58), Color::Rgb(6, 6, 8))),
      PaintKey("key_black_pressed", kBlackWidth, kBlackHeight, blackPressed),
      PaintKey(
          "key_black_lit", kBlackWidth, kBlackHeight,
          BlackLook(Color::Rgb(200, 110, 0), Color::Rgb(255, 160, 20), Color::Rgb(120, 60, 0))),
      PaintKey("key_white", kWhiteWidth, kWhiteHeight,
               WhiteLook(Color::Rgb(236, 234, 228), Color::Rgb(252, 251, 248))),
      PaintKey("key_white_pressed", kWhiteWidth, kWhiteHeight, whitePressed),
      PaintKey("key_white_lit", kWhiteWidth, kWhiteHeight,
               WhiteLook(Color::Rgb(255, 190, 60), Color::Rgb(255, 214, 110))),
  };
}

void PaintKeyPicturesInBackground() {
  std::shared_future<KeyPictures>& painting = SharedPainting();
  if (painting.valid()) return;
  painting = std::async(std::launch::async, [] {
               const engine::StartPhase phase("key pictures (worker)");
               return PaintKeyPictures();
             }).share();
}

const KeyPictures& SharedKeyPictures() {
  std::shared_future<KeyPictures>& painting = SharedPainting();
  if (!painting.valid()) painting = std::async(std::launch::deferred, PaintKeyPictures).share();
  // A keyboard built before the worker is done waits for it, and the start's report says so.
  if (painting.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
    const engine::StartPhase phase("key pictures wait");
    painting.wait();
  }
  return painting.get();
}

}  // namespace pianino
