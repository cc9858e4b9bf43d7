#include "engine/ui/internal/placement.h"

#include <cmath>
#include <numbers>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_rect.h"

namespace engine::internal {

namespace {

Placement ScreenPlacement(float scaleFactor) {
  const float width = static_cast<float>(Screen::width()) / scaleFactor;
  const float height = static_cast<float>(Screen::height()) / scaleFactor;
  Placement placement;
  placement.origin = {Screen::width() / 2.0f, Screen::height() / 2.0f};
  placement.scale = {scaleFactor, scaleFactor};
  placement.rect = {-width / 2, -height / 2, width, height};
  placement.canvasScale = scaleFactor;
  return placement;
}

}  // namespace

Point Turn(Point point, Point centre, float degrees) {
  if (degrees == 0) return point;
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  const Point d = point - centre;
  // y grows downwards on the screen, so anticlockwise as seen is a negative turn in these axes.
  return {centre.x + c * d.x + s * d.y, centre.y - s * d.x + c * d.y};
}

Placement PlaceCanvas(const Canvas& canvas) {
  return ScreenPlacement(canvas.scaleFactor());
}

Placement PlaceChild(const Placement& parent, const Node& child) {
  const auto* rect = dynamic_cast<const UiRect*>(&child);
  if (rect == nullptr) return parent;
  // A list arranges its rows (and sizes itself to them) before anything below it is placed.
  if (auto* group = child.GetComponent<VerticalLayoutGroup>()) group->Arrange();

  const Rect& box = parent.rect;
  const Point anchorLow{box.x + box.width * rect->anchorMin.x,
                        box.y + box.height * rect->anchorMin.y};
  const Point anchorHigh{box.x + box.width * rect->anchorMax.x,
                         box.y + box.height * rect->anchorMax.y};
  const Point size = anchorHigh - anchorLow + rect->size;
  const Point pivotInParent = anchorLow + (anchorHigh - anchorLow) * rect->pivot + rect->offset;

  Placement placement;
  placement.canvasScale = parent.canvasScale;
  // A turned parent carries its children round its own pivot.
  placement.origin = Turn({parent.origin.x + parent.scale.x * pivotInParent.x,
                           parent.origin.y - parent.scale.y * pivotInParent.y},
                          parent.origin, parent.angle);
  placement.angle = parent.angle + rect->rotation;
  placement.scale = {parent.scale.x * rect->localScale.x, parent.scale.y * rect->localScale.y};
  placement.rect = {-rect->pivot.x * size.x, -rect->pivot.y * size.y, size.x, size.y};
  return placement;
}

namespace {

// Down from `root` (the outermost canvas, or with none the topmost object) to `at`, on the
// stack: layout is asked for every frame, and a frame takes nothing from the heap for it.
Placement PlaceDownTo(const Node& at, const Node* root) {
  if (&at == root) return PlaceCanvas(*at.GetComponent<Canvas>());
  const Placement above =
      at.parent() != nullptr ? PlaceDownTo(*at.parent(), root) : ScreenPlacement(1.0f);
  return PlaceChild(above, at);
}

}  // namespace

Placement PlacementOf(const Node& node) {
  // The outermost canvas is the root; everything above it is ignored, as when drawing.
  const Node* root = nullptr;
  for (const Node* at = &node; at != nullptr; at = at->parent()) {
    if (at->GetComponent<Canvas>() != nullptr) root = at;
  }
  return PlaceDownTo(node, root);
}

}  // namespace engine::internal
