/*
 * Sends pointer input to the overlay or the canvases; for pointer 0 the choice made at the press
 * holds until its release.
 */
#include "app/input_router.h"

namespace pianino {

void InputRouter::Press(int pointerId, engine::Point position) {
  if (pointerId == 0) {
    mouse_ = position;
    overlay_.SetPointer(position, true);
    if (overlay_.WantsPointer()) {
      overlay_holds_ = true;
      return;
    }
  }
  pointers_.PressPointer(pointerId, position);
}

void InputRouter::Move(int pointerId, engine::Point position) {
  if (pointerId == 0) {
    mouse_ = position;
    // The overlay sees the button as down even while the canvases hold the press.
    overlay_.SetPointer(position, overlay_holds_ || pointers_.IsPointerHeld(0));
    if (overlay_holds_) return;
  }
  pointers_.MovePointer(pointerId, position);
}

void InputRouter::Release(int pointerId) {
  if (pointerId == 0) {
    // A release brings no position, so the mouse's last one stands in.
    overlay_.SetPointer(mouse_, false);
    if (overlay_holds_) {
      overlay_holds_ = false;
      return;
    }
  }
  pointers_.ReleasePointer(pointerId);
}

void InputRouter::Scroll(engine::Point position, float steps) {
  if (overlay_.WantsPointer()) {
    overlay_.Scroll(steps);
    return;
  }
  pointers_.Scroll(0, position, {0, steps});
}

}  // namespace pianino
