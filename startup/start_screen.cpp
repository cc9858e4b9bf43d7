#include "startup/start_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/builders.h"

namespace pianino {

namespace {

using engine::Color;

constexpr int kRingPixels = 192;
constexpr float kRingSize = 120;          // canvas units
constexpr float kRingWidthShare = 0.09f;  // of the picture's width
constexpr float kArcShare = 0.28f;        // of a turn
constexpr float kDegreesPerSecond = 300;  // clockwise

// Turns the ring by real time, so that it keeps turning whatever the game's speed.
class RingTurn : public engine::Component {
 public:
  void Update() override {
    auto& rect = static_cast<engine::UiRect&>(node());
    rect.rotation =
        std::fmod(rect.rotation - kDegreesPerSecond * engine::Time::realDeltaTime(), 360.0f);
  }
};

// The track all round, the arc on part of it, edges smoothed over a pixel.
std::shared_ptr<engine::Sprite> PaintRing(const StartScreenLook& look) {
  constexpr float kRadius = kRingPixels / 2.0f;
  constexpr float kWidth = kRingPixels * kRingWidthShare;
  constexpr float kPi = 3.14159265f;
  return engine::Sprite::Paint("start_ring", kRingPixels, kRingPixels, [&](int x, int y) {
    const float dx = x + 0.5f - kRadius, dy = kRadius - (y + 0.5f);
    const float distance = std::hypot(dx, dy);
    const float inside = std::clamp(kRadius - distance, 0.0f, 1.0f);
    const float outsideHole = std::clamp(distance - (kRadius - kWidth), 0.0f, 1.0f);
    // From the top, clockwise, in turns.
    const float turn = std::fmod(std::atan2(dx, dy) / (2 * kPi) + 1.0f, 1.0f);
    Color c = turn < kArcShare ? look.ring : look.track;
    c.a *= std::min(inside, outsideHole);
    return c;
  });
}

}  // namespace

void BuildStartScreen(const StartScreenLook& look) {
  engine::SceneObject* canvas = engine::ui::MakeCanvas("start_screen");
  engine::Image* background = engine::ui::MakeImage("start_background", *canvas, look.background);
  static_cast<engine::UiRect&>(background->node()).SetAnchors({0, 0}, {1, 1});

  engine::Text* title =
      engine::ui::MakeText("start_title", *canvas, look.title, 110, look.titleInk);
  static_cast<engine::UiRect&>(title->node()).Place({0.5f, 0.5f}, {1200, 160}, {0, 90});

  engine::Image* ring =
      engine::ui::MakeImage("start_ring", *canvas, Color::White(), PaintRing(look));
  static_cast<engine::UiRect&>(ring->node()).Place({0.5f, 0.5f}, {kRingSize, kRingSize}, {0, -110});
  ring->sceneObject().AddComponent<RingTurn>();
}

}  // namespace pianino
