#pragma once
// SafeAreaLayout: pulls a panel's bottom, left and right edges inside the screen's safe area (the
// part no notch or rounded corner covers) when it starts; the top edge stays. Each edge's inset
// is the safe area's margin on that side in canvas units, added to the offset the scene gave that
// edge; on the right the sum is negated as a whole, so a panel stretched edge to edge ends with
// its three edges on the safe area's, while a right offset the scene set comes out with its sign
// turned. Refit applies it again, against the offsets the scene gave, to follow a resize.
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/geometry.h"

namespace engine {
class UiRect;
}

namespace pianino {

class SafeAreaLayout : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::UiRect> canvas;  // the canvas's rectangle
  engine::Ref<engine::UiRect> offer;   // the panel to fit

  void Start() override;
  void Refit();

 private:
  bool base_taken_ = false;
  engine::Point base_min_, base_max_;  // offer's offsets as the scene set them
};

}  // namespace pianino
