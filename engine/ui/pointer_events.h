#pragma once
// Pointer events as components receive them. A component takes a kind of event by deriving from
// its handler interface; the event system gives each event to the first object, from the one hit
// up through its parents, that has an enabled component handling that kind, and to every such
// component on that object.
//
// PointerEvents is the handler for code that attaches callbacks from outside (the keyboard hangs
// its four handlers on every key this way).

#include "engine/base/event.h"
#include "engine/core/scene_object.h"
#include "engine/ui/geometry.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;  // 0 the mouse, 1 and up the touches
  Point position;     // screen pixels, y down
  Point delta;        // since the previous event of this pointer
  Point pressPosition;
  Point scrollDelta;                    // wheel steps; y > 0 scrolls up
  bool held = false;                    // the button (or finger) is down
  SceneObject* pointerPress = nullptr;  // the object that took the last down, while held
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};
// A down and an up on the same object.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};
// Enter and leave come whether or not the pointer is held; ask PointerRouter which it is.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};
class PointerLeaveHandler {
 public:
  virtual ~PointerLeaveHandler() = default;
  virtual void OnPointerLeave(const PointerEventData& event) = 0;
};
class DragStartHandler {
 public:
  virtual ~DragStartHandler() = default;
  virtual void OnDragStart(const PointerEventData& event) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};
class DragEndHandler {
 public:
  virtual ~DragEndHandler() = default;
  virtual void OnDragEnd(const PointerEventData& event) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& event) = 0;
};

class PointerEvents : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerEnterHandler,
                      public PointerLeaveHandler {
 public:
  PointerEvents() = default;
  // A copy starts with no callbacks: they belong to whoever attached them to the original.
  PointerEvents(const PointerEvents& other) : Component(other) {}

  Event<const PointerEventData&> onDown;
  Event<const PointerEventData&> onUp;
  Event<const PointerEventData&> onEnter;
  Event<const PointerEventData&> onLeave;

  void OnPointerDown(const PointerEventData& event) override { onDown.Invoke(event); }
  void OnPointerUp(const PointerEventData& event) override { onUp.Invoke(event); }
  void OnPointerEnter(const PointerEventData& event) override { onEnter.Invoke(event); }
  void OnPointerLeave(const PointerEventData& event) override { onLeave.Invoke(event); }
};

}  // namespace engine
