/*
 * Works out the screen pixels per canvas unit afresh on each call, so a resized screen needs no
 * notification.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/screen.h"
#include "engine/ui/screen_scaler.h"

namespace engine {

float Canvas::scaleFactor() const {
  const ScreenScaler* scaler = GetComponent<ScreenScaler>();
  if (scaler == nullptr || !scaler->enabled()) return 1.0f;
  return scaler->ScaleFactorFor(
      {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float ScreenScaler::ScaleFactorFor(Point screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
    return 1.0f;
  }
  const float match = std::clamp(heightWeight, 0.0f, 1.0f);
  const float widthLog = std::log2(screen.x / referenceResolution.x);
  const float heightLog = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms treats doubling and halving evenly: a screen twice the reference width and
  // half its height, at weight 0.5, averages 1 and -1 to 0, a scale of 1.
  return std::exp2(widthLog + (heightLog - widthLog) * match);
}

}  // namespace engine
