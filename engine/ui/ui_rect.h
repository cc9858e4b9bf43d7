#pragma once
// UiRect: the transform of a user-interface object, a rectangle placed within its
// parent's rectangle. Units are canvas units, y up; a canvas maps them to screen pixels.
//
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   pivot                 the point of the own rectangle that offset places and
//                         localScale scales about, as fractions of the own rectangle
//   offset                the pivot's offset from the anchor box's pivot point
//   size                  the own size minus the anchor box's size
//   offsetMin, offsetMax  the lower-left and upper-right corners' offsets from the anchor box
//   rotation              degrees; turns the rectangle and its children anticlockwise about
//                         the pivot, for drawing and pointers alike
//
// Adding one to an object replaces its plain Transform and keeps the hierarchy. Main thread only.

#include "engine/core/transform.h"
#include "engine/ui/geometry.h"

namespace engine {

class UiRect : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 offset;
  Vector2 size{100.0f, 100.0f};
  Vector3 localScale{1.0f, 1.0f, 1.0f};
  float rotation = 0.0f;

  Vector2 offsetMin() const { return offset - size * pivot; }
  Vector2 offsetMax() const { return offset + size * (Vector2{1, 1} - pivot); }
  // Each moves one corner and keeps the other where it is.
  void SetOffsetMin(Vector2 corner);
  void SetOffsetMax(Vector2 corner);

  // Anchors at fractions of the parent with the given offsets of the corners.
  void SetAnchors(Vector2 min, Vector2 max, Vector2 offsetMinimum = {}, Vector2 offsetMaximum = {});
  // Fills the parent, inset by `inset` on every side.
  void Stretch(float inset = 0.0f);
  // A fixed size at anchor point `anchor` (fractions of the parent), pivot there too, moved by
  // `position`.
  void Place(Vector2 anchor, Vector2 ownSize, Vector2 position = {});

  // The own rectangle relative to the pivot, in canvas units.
  Rect rect() const;
  // Where the rectangle lies on the screen, in pixels, y down, local scales applied.
  Rect screenRect() const;
};

}  // namespace engine
