#pragma once
// ScaleToFit: keeps a view of fixed size whole inside its parent with `margin` to spare on every
// side, scaled down evenly about its pivot when the parent is too small, never up. It follows
// the parent's size every frame, so a window resized narrower than a dialog still shows all of
// it. Main thread only.

#include "engine/core/component.h"

namespace pianino {

class ScaleToFit : public engine::Component {
 public:
  float margin = 0.0f;  // canvas units on each side

  void OnEnable() override { Update(); }
  void Update() override;
};

}  // namespace pianino
