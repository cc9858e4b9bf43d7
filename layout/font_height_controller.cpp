/*
 * Initialisation rounds twice: down to whole pixels of the screen, then to the nearest canvas
 * unit.
 */
#include "layout/font_height_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace pianino {

void FontHeightController::Initialisation() {
  label = GetComponent<engine::Text>();
  if (!label) {
    engine::Log::Error("FontHeightController on " + sceneObject().name() +
                       " finds no Text on its object: add the label it sizes");
    return;
  }
  const int pixels =
      static_cast<int>(percentOfHeight * static_cast<float>(engine::Screen::height()) / 100.0f);
  const engine::Canvas* canvas = FindInParents<engine::Canvas>();
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  // At 1080 high, 3.3 percent is 35 pixels, and at scale 0.5 that makes 70 units, where 35.64
  // would give 71. A percentage of zero still gives size 1.
  label->fontSize = std::max(1, static_cast<int>(std::lround(pixels / scale)));
}

}  // namespace pianino
