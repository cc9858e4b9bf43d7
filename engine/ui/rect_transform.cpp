/*
 * Turns edge offsets into the stored size and pivot position; resolved rectangles come from
 * internal::PlacementOf.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/internal/placement.h"

namespace engine {

void RectTransform::SetOffsetMin(Vector2 offset) {
  // Read before the fields change, so the opposite corner stays put: with offsets (10, 20) and
  // (-10, 0), a new minimum of (0, 0) makes sizeDelta (-10, 0).
  const Vector2 keep = offsetMax();
  sizeDelta = keep - offset;
  anchoredPosition = offset + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 keep = offsetMin();
  sizeDelta = offset - keep;
  anchoredPosition = keep + sizeDelta * pivot;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max, Vector2 offsetMinimum,
                               Vector2 offsetMaximum) {
  anchorMin = min;
  anchorMax = max;
  sizeDelta = offsetMaximum - offsetMinimum;
  anchoredPosition = offsetMinimum + sizeDelta * pivot;
}

void RectTransform::Stretch(float inset) {
  SetAnchors({0, 0}, {1, 1}, {inset, inset}, {-inset, -inset});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
  // The anchor doubles as the pivot, so a zero position puts a corner exactly on the matching
  // corner.
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

Rect RectTransform::rect() const {
  return internal::PlacementOf(*this).rect;
}

Rect RectTransform::screenRect() const {
  return internal::PlacementOf(*this).ScreenRect();
}

}  // namespace engine
