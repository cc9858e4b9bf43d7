/*
 * Converts between corner offsets and the stored size and pivot offset, and leaves the resolved
 * rectangles to the placement code.
 */
#include "engine/ui/ui_rect.h"

#include "engine/ui/internal/placement.h"

namespace engine {

// With size 100, pivot 0.5 and offset 0 the corners are at -50 and 50. Moving the lower one to -30
// gives size 80 and offset 10, so the upper one stays at 50. The old corner must be read before
// size changes.
void UiRect::SetOffsetMin(Point corner) {
  const Point keep = offsetMax();
  size = keep - corner;
  offset = corner + size * pivot;
}

void UiRect::SetOffsetMax(Point corner) {
  const Point keep = offsetMin();
  size = corner - keep;
  offset = keep + size * pivot;
}

void UiRect::SetAnchors(Point min, Point max, Point offsetMinimum, Point offsetMaximum) {
  anchorMin = min;
  anchorMax = max;
  size = offsetMaximum - offsetMinimum;
  offset = offsetMinimum + size * pivot;
}

void UiRect::Stretch(float inset) {
  SetAnchors({0, 0}, {1, 1}, {inset, inset}, {-inset, -inset});
}

void UiRect::Place(Point anchor, Point ownSize, Point position) {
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
