#pragma once
// Canvas: the root of a tree of user-interface objects drawn over the whole screen. Canvases
// draw in ascending drawOrder, then in scene order; within one, later siblings draw over
// earlier ones and children over their parents. Its scale factor (screen pixels per canvas
// unit) comes from a ScreenScaler on the same object, else 1.

#include "engine/core/component.h"

namespace engine {

class Canvas : public Component {
 public:
  int drawOrder = 0;

  float scaleFactor() const;
};

}  // namespace engine
