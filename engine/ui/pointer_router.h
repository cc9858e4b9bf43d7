#pragma once
// PointerRouter: turns pointers into the pointer events of pointer_events.h. Each pointer (0 the
// mouse, 1 and up the touches) has its own position, held state, pressed object and hovered
// objects, so several fingers play at once without disturbing each other.
//
// Two ways in:
//   - at screen coordinates (the window, the driver's touch/move/release): the topmost graphic
//     under the point that takes pointers is hit, in drawing order; a graphic with
//     takesPointer off, one below a FadeGroup that lets pointers through, one outside its
//     mask and anything inactive is passed over;
//   - at an object (the driver's down/up/enter/leave/click): as if the pointer were over it
//     whatever covers it, but only if a pointer could reach it at all (CanReach).
// Enter and leave follow the hovered object and its parents; a click is a down and an up on the
// same object; dragging farther than kDragThreshold hands the pointer to the nearest drag
// handler above the pressed object (a list that scrolls) and cancels the click. A touch is
// forgotten once it goes up (it leaves what it was over); the mouse stays where it is.
//
// One at a time, made by UiSystem. Main thread only.

#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class PointerRouter {
 public:
  static constexpr float kDragThreshold = 10.0f;  // pixels of travel before a press drags

  PointerRouter();
  ~PointerRouter();
  PointerRouter(const PointerRouter&) = delete;
  PointerRouter& operator=(const PointerRouter&) = delete;

  static PointerRouter* current();
  // Whether the mouse button or any finger is down: what a key asks when a pointer slides onto
  // it, to play only while the player's finger is on the keyboard.
  static bool IsPrimaryPointerHeld();
  bool IsPointerHeld(int pointerId) const;
  // The deepest object pointer `pointerId` is over, or null.
  SceneObject* HoveredObject(int pointerId) const;

  // At screen coordinates (pixels, y down).
  void MovePointer(int pointerId, Point position);
  void PressPointer(int pointerId, Point position);  // moves there first
  void ReleasePointer(int pointerId);                // goes up where it is
  void Scroll(int pointerId, Point position, Point steps);
  SceneObject* HitTest(Point position) const;

  // At an object. Each returns false, doing nothing, when no pointer could reach the object.
  bool CanReach(const SceneObject& object) const;
  bool EnterObject(int pointerId, SceneObject& object);
  bool LeaveObject(int pointerId, SceneObject& object);
  bool PressObject(int pointerId, SceneObject& object);
  bool ReleaseOverObject(int pointerId, SceneObject& object);

  // Forgets every pointer, without events (a new scene, a lost window).
  void Reset() { pointers_.clear(); }

 private:
  struct Pointer {
    PointerEventData data;
    std::vector<Ref<SceneObject>> hovered;  // the hovered object, then its parents
    Ref<SceneObject> pressHit;              // what was hit when it went down
    Ref<SceneObject> press;                 // what took the down (or will take the click)
    Ref<SceneObject> clickTarget;
    Ref<SceneObject> dragTarget;
    bool dragging = false;
    bool eligibleForClick = false;
  };

  Pointer& PointerFor(int pointerId);
  void MoveTo(Pointer& pointer, SceneObject* target, Point position);
  void Hover(Pointer& pointer, SceneObject* target);
  void Down(Pointer& pointer, SceneObject* target);
  void Up(Pointer& pointer, SceneObject* target);
  void ForgetIfTouch(int pointerId);

  std::map<int, Pointer> pointers_;
};

}  // namespace engine
