/*
 * Turns pointer input into hover, press, click, drag and scroll calls on user-interface objects.
 * Input given by position finds its target with Raycast; input that names an object must pass
 * CanReach instead. A press by either route runs MoveTo, which updates position, hover and drag,
 * and then Down, which records the targets that later moves and Up work with. Each pointer id has
 * its own entry in pointers_, made on first use, so several pointers can press and drag
 * independently.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/canvas_walk.h"
#include "engine/ui/internal/dispatch.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

using internal::HandlerAbove;
using internal::SendTo;

EventSystem* current_system = nullptr;

bool TakesPointers(const GameObject& object) {
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    if (graphic->raycastTarget && graphic->enabled()) return true;
  }
  return false;
}

// A hit on a child counts for its parents too, so an object is reachable through any active
// part of it that takes pointers.
bool TakesPointersBelow(const GameObject& object) {
  // The object's own flag is enough here: CanReach has already checked those above it, and the
  // recursion checks each level on the way down.
  if (!object.activeSelf()) return false;
  if (TakesPointers(object)) return true;
  for (int i = 0; i < object.childCount(); ++i) {
    if (TakesPointersBelow(*object.childObject(i))) return true;
  }
  return false;
}

Vector2 CenterOf(const GameObject& object) {
  return internal::PlacementOf(object.transform()).ScreenRect().center();
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
  return std::any_of(chain.begin(), chain.end(),
                     [&](const Ref<GameObject>& at) { return at == object; });
}

}  // namespace

EventSystem::EventSystem() {
  // The system built last is the current one. Destroying an older one leaves it in place, while
  // destroying the current one leaves none, even if an older one still exists.
  current_system = this;
}

EventSystem::~EventSystem() {
  if (current_system == this) current_system = nullptr;
}

EventSystem* EventSystem::current() {
  return current_system;
}

// True while at least one known pointer is held, whatever its id.
bool EventSystem::IsPrimaryPointerHeld() {
  if (current_system == nullptr) return false;
  return std::any_of(current_system->pointers_.begin(), current_system->pointers_.end(),
                     [](const auto& entry) { return entry.second.data.held; });
}

bool EventSystem::IsPointerHeld(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.data.held;
}

GameObject* EventSystem::HoveredObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || it->second.hovered.empty()) return nullptr;
  // Hover stores the chain from the target upwards, so the front is the innermost object.
  return it->second.hovered.front().get();
}

EventSystem::Pointer& EventSystem::PointerFor(int pointerId) {
  Pointer& pointer = pointers_[pointerId];
  pointer.data.pointerId = pointerId;
  return pointer;
}

// Pointer 0 keeps its entry, and so its hover and position, after a release. Any other id is gone
// once released, so its hovered objects are told of the leave first. The erase ends the life of
// the caller's Pointer reference, hence this is the last step of a release.
void EventSystem::ForgetIfTouch(int pointerId) {
  if (pointerId == 0) return;
  Hover(pointers_[pointerId], nullptr);
  pointers_.erase(pointerId);
}

GameObject* EventSystem::Raycast(Vector2 position) const {
  const std::vector<internal::UiNode> nodes = internal::WalkCanvases();
  // Read backwards, so of two overlapping objects the later in the walk wins. A node that is
  // blocked, missed, clipped away or without a graphic that takes pointers is passed over, and the
  // search goes on behind it.
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    // Undo the object's turn, so that the point meets its rectangle as drawn.
    const Vector2 local = internal::Turn(position, node->placement.origin, -node->placement.angle);
    if (node->blocked || !node->screenRect.Contains(local)) continue;
    // The clip is tested with the point as given, not with the one turned back for this object's
    // own rectangle.
    if (node->clip && !node->clip->Contains(position)) continue;
    if (TakesPointers(*node->object)) return node->object;
  }
  return nullptr;
}

// Stands in for Raycast when the caller names the object. It does not ask whether something else
// is drawn in front or whether a clip hides the object.
bool EventSystem::CanReach(const GameObject& object) const {
  if (!object.activeInHierarchy() || object.GetComponentInParent<Canvas>() == nullptr) return false;
  if (internal::GroupsAbove(object).blocked) return false;
  return TakesPointersBelow(object);
}

void EventSystem::MovePointer(int pointerId, Vector2 position) {
  MoveTo(PointerFor(pointerId), Raycast(position), position);
}

void EventSystem::PressPointer(int pointerId, Vector2 position) {
  Pointer& pointer = PointerFor(pointerId);
  GameObject* hit = Raycast(position);
  // Moving first makes hovered objects hear of the enter before the press, and gives Down the
  // position it copies into pressPosition.
  MoveTo(pointer, hit, position);
  Down(pointer, hit);
}

void EventSystem::ReleasePointer(int pointerId) {
  Pointer& pointer = PointerFor(pointerId);
  // No position is given, so the release lands on the innermost object hovered since the last
  // move.
  Up(pointer, pointer.hovered.empty() ? nullptr : pointer.hovered.front().get());
  ForgetIfTouch(pointerId);
}

void EventSystem::Scroll(int pointerId, Vector2 position, Vector2 steps) {
  Pointer& pointer = PointerFor(pointerId);
  GameObject* hit = Raycast(position);
  MoveTo(pointer, hit, position);
  pointer.data.scrollDelta = steps;
  SendTo<IScrollHandler>(HandlerAbove<IScrollHandler>(hit),
                         [&](IScrollHandler& handler) { handler.OnScroll(pointer.data); });
  // Cleared so that later events of this pointer do not carry the old steps.
  pointer.data.scrollDelta = {};
}

bool EventSystem::EnterObject(int pointerId, GameObject& object) {
  if (!CanReach(object)) return false;
  // With the pointer held this can also begin or continue a drag, as MoveTo measures the way from
  // the press to the object's centre.
  MoveTo(PointerFor(pointerId), &object, CenterOf(object));
  return true;
}

bool EventSystem::LeaveObject(int pointerId, GameObject& object) {
  if (!CanReach(object)) return false;
  Pointer& pointer = PointerFor(pointerId);
  // Off the object means onto nothing the pointer could name: everything hovered is left.
  if (Contains(pointer.hovered, &object)) MoveTo(pointer, nullptr, pointer.data.position);
  return true;
}

bool EventSystem::PressObject(int pointerId, GameObject& object) {
  if (!CanReach(object)) return false;
  Pointer& pointer = PointerFor(pointerId);
  MoveTo(pointer, &object, CenterOf(object));
  Down(pointer, &object);
  return true;
}

bool EventSystem::ReleaseOverObject(int pointerId, GameObject& object) {
  if (!CanReach(object)) return false;
  Pointer& pointer = PointerFor(pointerId);
  MoveTo(pointer, &object, CenterOf(object));
  Up(pointer, &object);
  ForgetIfTouch(pointerId);
  return true;
}

void EventSystem::MoveTo(Pointer& pointer, GameObject* target, Vector2 position) {
  pointer.data.pointerPress = pointer.press.get();
  // Must precede the next line, which overwrites the old position.
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  Hover(pointer, target);
  if (!pointer.data.held) return;

  GameObject* dragTarget = pointer.dragTarget.get();
  // The distance is taken from the press, not from the last move, so many small moves add up to a
  // drag. The move that reaches the threshold sends OnBeginDrag and, further down, its first
  // OnDrag.
  if (!pointer.dragging && dragTarget != nullptr &&
      (position - pointer.data.pressPosition).Length() >= kDragThreshold) {
    pointer.dragging = true;
    SendTo<IBeginDragHandler>(
        dragTarget, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(pointer.data); });
    // The drag now owns the pointer: whatever was pressed below it is let go without a click.
    GameObject* pressed = pointer.data.pointerPress;
    // An object that is both pressed and dragged keeps its press, and can still be clicked on
    // release. Otherwise clearing press here keeps Up from sending a second OnPointerUp.
    if (pressed != nullptr && pressed != dragTarget) {
      SendTo<IPointerUpHandler>(
          HandlerAbove<IPointerUpHandler>(pointer.pressHit.get()),
          [&](IPointerUpHandler& handler) { handler.OnPointerUp(pointer.data); });
      pointer.eligibleForClick = false;
      pointer.press = nullptr;
      pointer.data.pointerPress = nullptr;
    }
  }
  if (pointer.dragging && dragTarget != nullptr) {
    SendTo<IDragHandler>(dragTarget, [&](IDragHandler& handler) { handler.OnDrag(pointer.data); });
  }
}

// Compares the old and new chains of target and parents, so a parent common to both hears nothing.
// Going from A to its sibling B under P sends a leave to A and an enter to B, but none to P. A
// null target leaves everything.
void EventSystem::Hover(Pointer& pointer, GameObject* target) {
  std::vector<Ref<GameObject>> now;
  for (GameObject* at = target; at != nullptr; at = at->parentObject()) now.emplace_back(at);
  const std::vector<Ref<GameObject>> before = std::move(pointer.hovered);
  // Stored before any handler runs, so a handler that asks for the hovered object gets the new
  // one; the loops use the local chains.
  pointer.hovered = now;
  for (const Ref<GameObject>& left : before) {
    if (!Contains(now, left.get())) {
      SendTo<IPointerLeaveHandler>(
          left.get(), [&](IPointerLeaveHandler& handler) { handler.OnPointerLeave(pointer.data); });
    }
  }
  for (const Ref<GameObject>& entered : now) {
    if (!Contains(before, entered.get())) {
      SendTo<IPointerEnterHandler>(entered.get(), [&](IPointerEnterHandler& handler) {
        handler.OnPointerEnter(pointer.data);
      });
    }
  }
}

void EventSystem::Down(Pointer& pointer, GameObject* target) {
  PointerEventData& data = pointer.data;
  data.held = true;
  data.pressPosition = data.position;
  pointer.pressHit = target;
  pointer.clickTarget = HandlerAbove<IPointerClickHandler>(target);
  pointer.dragTarget = HandlerAbove<IDragHandler>(target);
  pointer.dragging = false;
  pointer.eligibleForClick = true;
  GameObject* pressed = HandlerAbove<IPointerDownHandler>(target);
  // An object that handles clicks but not presses still counts as the pressed one, so pointerPress
  // is set for it too.
  pointer.press = pressed != nullptr ? pressed : pointer.clickTarget.get();
  data.pointerPress = pointer.press.get();
  SendTo<IPointerDownHandler>(pressed,
                              [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void EventSystem::Up(Pointer& pointer, GameObject* target) {
  PointerEventData& data = pointer.data;
  if (!data.held) return;
  // Cleared before the calls below, so handlers already see the pointer as up. They come in the
  // order up, click, end of drag, and the targets are reset only after them.
  data.held = false;
  data.pointerPress = pointer.press.get();
  if (data.pointerPress != nullptr) {
    SendTo<IPointerUpHandler>(HandlerAbove<IPointerUpHandler>(pointer.pressHit.get()),
                              [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
  }
  GameObject* clicked = pointer.clickTarget.get();
  // The handlers are compared, not the objects hit: pressing a button's label and releasing over
  // its icon is still a click on the button.
  if (pointer.eligibleForClick && clicked != nullptr &&
      HandlerAbove<IPointerClickHandler>(target) == clicked) {
    SendTo<IPointerClickHandler>(
        clicked, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
  }
  if (pointer.dragging) {
    SendTo<IEndDragHandler>(pointer.dragTarget.get(),
                            [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
  }
  data.pointerPress = nullptr;
  pointer.press = nullptr;
  pointer.pressHit = nullptr;
  pointer.clickTarget = nullptr;
  pointer.dragTarget = nullptr;
  pointer.dragging = false;
  pointer.eligibleForClick = false;
}

}  // namespace engine
