/*
 * Keeps a safe area as its distances from the four screen edges, so that it can be applied again
 * to a screen of another size.
 */
#include "app/safe_area_margins.h"

#include <algorithm>

namespace pianino {

// Clamping keeps each margin between 0 and the screen's size, even for an area reaching outside
// it.
SafeAreaMargins SafeAreaMargins::Around(const engine::Rect& area, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return {std::clamp(area.xMin(), 0.0f, w), std::clamp(area.yMin(), 0.0f, h),
          std::clamp(w - area.xMax(), 0.0f, w), std::clamp(h - area.yMax(), 0.0f, h)};
}

engine::Rect SafeAreaMargins::On(int width, int height) const {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  engine::Rect area{0, 0, w, h};
  // Each axis is decided alone: margins of 132 and 100 leave nothing of a width of 200, so the
  // full width is used.
  if (left + right < w) {
    area.x = left;
    area.width = w - left - right;
  }
  if (bottom + top < h) {
    area.y = bottom;
    area.height = h - bottom - top;
  }
  return area;
}

}  // namespace pianino
