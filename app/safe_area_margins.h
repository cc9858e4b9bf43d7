#pragma once
// The safe area that --safe-area asks for, kept as its margins from the screen's four edges: a
// notch keeps its size while the window around it is resized. Pixels, origin at the lower-left
// corner, as the screen's safe area has them.

#include "engine/ui/geometry.h"

namespace pianino {

struct SafeAreaMargins {
  float left = 0, bottom = 0, right = 0, top = 0;

  // The margins of `area` on a screen of `width` x `height`; what lies outside the screen is
  // not safe area.
  static SafeAreaMargins Around(const engine::Rect& area, int width, int height);
  // The safe area on a screen of `width` x `height`: the whole screen where the margins would
  // leave nothing of it across or down.
  engine::Rect On(int width, int height) const;
};

}  // namespace pianino
