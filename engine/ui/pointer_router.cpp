/*
 * Turns raw pointer input into the events that components handle. Each entry point finds a target,
 * by hit test or as the object named by the caller, and passes it to MoveTo, which updates the
 * event data, the hovered chain and any drag; Down and Up then add the press, click and drag end.
 * The state between calls lives in one Pointer per id. MoveTo has to run before Down, which takes
 * the press position from the data that MoveTo wrote.
 */
#include "engine/ui/pointer_router.h"

#include <algorithm>

#include "engine/core/main_thread.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/canvas_walk.h"
#include "engine/ui/internal/dispatch.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

using internal::HandlerAbove;
using internal::SendTo;

// The router constructed last. Destroying an older one leaves it alone; destroying this one leaves
// none, even if an older router still exists.
PointerRouter* current_system = nullptr;

bool TakesPointers(const SceneObject& object) {
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    if (graphic->takesPointer && graphic->enabled()) return true;
  }
  return false;
}

// A hit on a child counts for its parents too, so an object is reachable through any active
// part of it that takes pointers.
bool TakesPointersBelow(const SceneObject& object) {
  if (!object.activeOwn()) return false;
  if (TakesPointers(object)) return true;
  for (int i = 0; i < object.childCount(); ++i) {
    if (TakesPointersBelow(*object.childObject(i))) return true;
  }
  return false;
}

Point CenterOf(const SceneObject& object) {
  return internal::PlacementOf(object.node()).ScreenRect().center();
}

bool Contains(const std::vector<Ref<SceneObject>>& chain, const SceneObject* object) {
  return std::any_of(chain.begin(), chain.end(),
                     [&](const Ref<SceneObject>& at) { return at == object; });
}

}  // namespace

PointerRouter::PointerRouter() {
  current_system = this;
}

PointerRouter::~PointerRouter() {
  if (current_system == this) current_system = nullptr;
}

PointerRouter* PointerRouter::current() {
  return current_system;
}

// True while any known pointer is held, touches included, not just the mouse; false when there is
// no router.
bool PointerRouter::IsPrimaryPointerHeld() {
  if (current_system == nullptr) return false;
  return std::any_of(current_system->pointers_.begin(), current_system->pointers_.end(),
                     [](const auto& entry) { return entry.second.data.held; });
}

bool PointerRouter::IsPointerHeld(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.data.held;
}

SceneObject* PointerRouter::HoveredObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || it->second.hovered.empty()) return nullptr;
  return it->second.hovered.front().get();
}

PointerRouter::Pointer& PointerRouter::PointerFor(int pointerId) {
  Pointer& pointer = pointers_[pointerId];
  pointer.data.pointerId = pointerId;
  return pointer;
}

// A lifted touch is nowhere, so it leaves all it hovered and its entry goes. The mouse keeps its
// entry and its hover after a release.
void PointerRouter::ForgetIfTouch(int pointerId) {
  if (pointerId == 0) return;
  Hover(pointers_[pointerId], nullptr);
  pointers_.erase(pointerId);
}

SceneObject* PointerRouter::HitTest(Point position) const {
  const std::vector<internal::UiNode> nodes = internal::WalkCanvases();
  // Walked from the end, so where two objects overlap the later one in the walk takes the hit.
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    // Undo the object's turn, so that the point meets its rectangle as drawn.
    const Point local = internal::Turn(position, node->placement.origin, -node->placement.angle);
    if (node->blocked || !node->screenRect.Contains(local)) continue;
    if (node->clip && !node->clip->Contains(position)) continue;
    if (TakesPointers(*node->object)) return node->object;
  }
  return nullptr;
}

// Asks whether the object could take pointers at all, not whether it is on the screen or covered
// by another. The methods that take an object return false on this test before they touch any
// pointer state.
bool PointerRouter::CanReach(const SceneObject& object) const {
  if (!object.activeInTree() || object.FindInParents<Canvas>() == nullptr) return false;
  if (internal::GroupsAbove(object).blocked) return false;
  return TakesPointersBelow(object);
}

void PointerRouter::MovePointer(int pointerId, Point position) {
  PIANINO_ASSERT_MAIN_THREAD();
  MoveTo(PointerFor(pointerId), HitTest(position), position);
}

void PointerRouter::PressPointer(int pointerId, Point position) {
  PIANINO_ASSERT_MAIN_THREAD();
  Pointer& pointer = PointerFor(pointerId);
  SceneObject* hit = HitTest(position);
  // A touch may have no move before its press, so this is what gives the object its enter ahead of
  // the down.
  MoveTo(pointer, hit, position);
  Down(pointer, hit);
}

void PointerRouter::ReleasePointer(int pointerId) {
  PIANINO_ASSERT_MAIN_THREAD();
  Pointer& pointer = PointerFor(pointerId);
  // A release brings no position, so the target is the innermost object found by the last move.
  Up(pointer, pointer.hovered.empty() ? nullptr : pointer.hovered.front().get());
  ForgetIfTouch(pointerId);
}

void PointerRouter::Scroll(int pointerId, Point position, Point steps) {
  PIANINO_ASSERT_MAIN_THREAD();
  Pointer& pointer = PointerFor(pointerId);
  SceneObject* hit = HitTest(position);
  MoveTo(pointer, hit, position);
  pointer.data.scrollDelta = steps;
  SendTo<ScrollHandler>(HandlerAbove<ScrollHandler>(hit),
                        [&](ScrollHandler& handler) { handler.OnScroll(pointer.data); });
  // Cleared so that the pointer's later events do not repeat the wheel steps.
  pointer.data.scrollDelta = {};
}

bool PointerRouter::EnterObject(int pointerId, SceneObject& object) {
  if (!CanReach(object)) return false;
  MoveTo(PointerFor(pointerId), &object, CenterOf(object));
  return true;
}

bool PointerRouter::LeaveObject(int pointerId, SceneObject& object) {
  if (!CanReach(object)) return false;
  Pointer& pointer = PointerFor(pointerId);
  // Off the object means onto nothing the pointer could name: everything hovered is left.
  if (Contains(pointer.hovered, &object)) MoveTo(pointer, nullptr, pointer.data.position);
  // True also when the pointer was elsewhere: the result tells that the object can be reached, not
  // that a leave was sent.
  return true;
}

bool PointerRouter::PressObject(int pointerId, SceneObject& object) {
  if (!CanReach(object)) return false;
  Pointer& pointer = PointerFor(pointerId);
  MoveTo(pointer, &object, CenterOf(object));
  Down(pointer, &object);
  return true;
}

bool PointerRouter::ReleaseOverObject(int pointerId, SceneObject& object) {
  if (!CanReach(object)) return false;
  Pointer& pointer = PointerFor(pointerId);
  MoveTo(pointer, &object, CenterOf(object));
  Up(pointer, &object);
  ForgetIfTouch(pointerId);
  return true;
}

void PointerRouter::MoveTo(Pointer& pointer, SceneObject* target, Point position) {
  pointer.data.pointerPress = pointer.press.get();
  // Must come before the position is overwritten, or the delta would be zero.
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  Hover(pointer, target);
  if (!pointer.data.held) return;

  SceneObject* dragTarget = pointer.dragTarget.get();
  // The distance is taken from the press, not from the last move, so many small steps add up to a
  // drag. Once started, the drag lasts until Up, even if the pointer comes back.
  if (!pointer.dragging && dragTarget != nullptr &&
      (position - pointer.data.pressPosition).Length() >= kDragThreshold) {
    pointer.dragging = true;
    SendTo<DragStartHandler>(dragTarget,
                             [&](DragStartHandler& handler) { handler.OnDragStart(pointer.data); });
    // The drag now owns the pointer: whatever was pressed below it is let go without a click.
    SceneObject* pressed = pointer.data.pointerPress;
    // For a button inside a list that drags, the button's up comes now and its click is cancelled;
    // with `press` null, Up will not send a second one. When the pressed object is itself the drag
    // target, the press stays and Up still ends it.
    if (pressed != nullptr && pressed != dragTarget) {
      SendTo<PointerUpHandler>(
          HandlerAbove<PointerUpHandler>(pointer.pressHit.get()),
          [&](PointerUpHandler& handler) { handler.OnPointerUp(pointer.data); });
      pointer.eligibleForClick = false;
      pointer.press = nullptr;
      pointer.data.pointerPress = nullptr;
    }
  }
  // Not an else: the move that starts the drag also sends the first OnDrag.
  if (pointer.dragging && dragTarget != nullptr) {
    SendTo<DragHandler>(dragTarget, [&](DragHandler& handler) { handler.OnDrag(pointer.data); });
  }
}

// Compares the old and new chains from target to root and tells only the differences. Moving from
// one key to another under the same panel sends a leave to the first and an enter to the second,
// nothing to the panel. `hovered` is replaced before any event, so a handler that asks
// HoveredObject gets the new target.
void PointerRouter::Hover(Pointer& pointer, SceneObject* target) {
  std::vector<Ref<SceneObject>> now;
  for (SceneObject* at = target; at != nullptr; at = at->parentObject()) now.emplace_back(at);
  const std::vector<Ref<SceneObject>> before = std::move(pointer.hovered);
  pointer.hovered = now;
  for (const Ref<SceneObject>& left : before) {
    if (!Contains(now, left.get())) {
      SendTo<PointerLeaveHandler>(
          left.get(), [&](PointerLeaveHandler& handler) { handler.OnPointerLeave(pointer.data); });
    }
  }
  for (const Ref<SceneObject>& entered : now) {
    if (!Contains(before, entered.get())) {
      SendTo<PointerEnterHandler>(entered.get(), [&](PointerEnterHandler& handler) {
        handler.OnPointerEnter(pointer.data);
      });
    }
  }
}

void PointerRouter::Down(Pointer& pointer, SceneObject* target) {
  PointerEventData& data = pointer.data;
  data.held = true;
  data.pressPosition = data.position;
  pointer.pressHit = target;
  pointer.clickTarget = HandlerAbove<PointerClickHandler>(target);
  pointer.dragTarget = HandlerAbove<DragHandler>(target);
  pointer.dragging = false;
  pointer.eligibleForClick = true;
  SceneObject* pressed = HandlerAbove<PointerDownHandler>(target);
  // Without a down handler the click target stands in, since Up sends the up event only if
  // something counts as pressed.
  pointer.press = pressed != nullptr ? pressed : pointer.clickTarget.get();
  data.pointerPress = pointer.press.get();
  SendTo<PointerDownHandler>(pressed,
                             [&](PointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void PointerRouter::Up(Pointer& pointer, SceneObject* target) {
  PointerEventData& data = pointer.data;
  if (!data.held) return;
  // Cleared before the events, so handlers that ask whether the pointer is held hear that it is
  // not. The order is up, click, drag end.
  data.held = false;
  data.pointerPress = pointer.press.get();
  if (data.pointerPress != nullptr) {
    SendTo<PointerUpHandler>(HandlerAbove<PointerUpHandler>(pointer.pressHit.get()),
                             [&](PointerUpHandler& handler) { handler.OnPointerUp(data); });
  }
  SceneObject* clicked = pointer.clickTarget.get();
  // Compares the click handlers rather than the objects hit, so a press on a button's label and a
  // release on its icon still click the button.
  if (pointer.eligibleForClick && clicked != nullptr &&
      HandlerAbove<PointerClickHandler>(target) == clicked) {
    SendTo<PointerClickHandler>(
        clicked, [&](PointerClickHandler& handler) { handler.OnPointerClick(data); });
  }
  if (pointer.dragging) {
    SendTo<DragEndHandler>(pointer.dragTarget.get(),
                           [&](DragEndHandler& handler) { handler.OnDragEnd(data); });
  }
  // Forgotten only after the events, which still need the targets; a later move then finds no
  // press or drag to continue.
  data.pointerPress = nullptr;
  pointer.press = nullptr;
  pointer.pressHit = nullptr;
  pointer.clickTarget = nullptr;
  pointer.dragTarget = nullptr;
  pointer.dragging = false;
  pointer.eligibleForClick = false;
}

}  // namespace engine
