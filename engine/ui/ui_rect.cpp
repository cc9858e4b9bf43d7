/*
 * The setters turn corner positions into the stored size and offset, and the two rectangle queries
 * compute their answer from the placement at each call.
 */
#include "engine/ui/ui_rect.h"

#include "engine/ui/internal/placement.h"

namespace engine {

void UiRect::SetOffsetMin(Vector2 corner) {
  const Vector2 keep = offsetMax();
  size = keep - corner;
  // With size 100, offset 0 and pivot 0.5, moving the lower corner to -10 keeps the upper at 50:
  // size becomes 60 and offset -10 + 30 = 20.
  offset = corner + size * pivot;
}

void UiRect::SetOffsetMax(Vector2 corner) {
  const Vector2 keep = offsetMin();
  size = corner - keep;
  offset = keep + size * pivot;
}

void UiRect::SetAnchors(Vector2 min, Vector2 max, Vector2 offsetMinimum, Vector2 offsetMaximum) {
  anchorMin = min;
  anchorMax = max;
  size = offsetMaximum - offsetMinimum;
  offset = offsetMinimum + size * pivot;
}

void UiRect::Stretch(float inset) {
  SetAnchors({0, 0}, {1, 1}, {inset, inset}, {-inset, -inset});
}

void UiRect::Place(Vector2 anchor, Vector2 ownSize, Vector2 position) {
  anchorMin = anchorMax = pivot = anchor;
  size = ownSize;
  offset = position;
}

Rect UiRect::rect() const {
  return internal::PlacementOf(*this).rect;
}

Rect UiRect::screenRect() const {
  return internal::PlacementOf(*this).ScreenRect();
}

}  // namespace engine
