#pragma once
// InputRouter: pointers at screen coordinates go either to the overlay or to the canvases.
// A press over an overlay window belongs to the overlay until it is released, so dragging the
// log console never plays the keys below it. Only the mouse (pointer 0) reaches the overlay.

#include "engine/overlay/overlay.h"
#include "engine/ui/pointer_router.h"

namespace pianino {

class InputRouter {
 public:
  InputRouter(engine::PointerRouter& events, engine::Overlay& overlay)
      : pointers_(events), overlay_(overlay) {}

  void Press(int pointerId, engine::Point position);
  void Move(int pointerId, engine::Point position);
  void Release(int pointerId);
  void Scroll(engine::Point position, float steps);

 private:
  engine::PointerRouter& pointers_;
  engine::Overlay& overlay_;
  engine::Point mouse_;
  bool overlay_holds_ = false;
};

}  // namespace pianino
