/*
 * Turns the safe area's pixel margins into canvas units and writes them as the panel's offsets;
 * Start is merely the first Refit.
 */
#include "layout/safe_area_layout.h"

#include "engine/platform/log.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

void SafeAreaLayout::Start() {
  Refit();
}

void SafeAreaLayout::Refit() {
  if (!canvas || !offer) {
    engine::Log::Error("SafeAreaLayout on " + sceneObject().name() +
                       " fits nothing: it needs its canvas and the panel to fit");
    return;
  }
  // Taken once, because the offsets are overwritten below: read again, a left edge at 132 + 10 =
  // 142 would move to 274.
  if (!base_taken_) {
    base_min_ = offer->offsetMin();
    base_max_ = offer->offsetMax();
    base_taken_ = true;
  }
  const engine::Rect safe = engine::Screen::safeArea();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const engine::Point units = canvas->rect().size();
  // With 4680 pixels across 2340 units, a 264-pixel margin gives 132 units.
  offer->SetOffsetMin(
      {safe.xMin() * units.x / width + base_min_.x, safe.yMin() * units.y / height + base_min_.y});
  // The top edge keeps its offset.
  offer->SetOffsetMax(
      {-((width - safe.xMax()) * units.x / width + base_max_.x), offer->offsetMax().y});
}

}  // namespace pianino
