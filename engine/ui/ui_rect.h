#pragma once
// UiRect: the node of a user-interface object, a rectangle placed within its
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
// Adding one to an object replaces its plain Node and keeps the hierarchy. Main thread only.

#include "engine/core/node.h"
#include "engine/ui/geometry.h"

namespace engine {

class UiRect : public Node {
 public:
  Point anchorMin{0.5f, 0.5f};
  Point anchorMax{0.5f, 0.5f};
  Point pivot{0.5f, 0.5f};
  Point offset;
  Point size{100.0f, 100.0f};
  Vector3 localScale{1.0f, 1.0f, 1.0f};
  float rotation = 0.0f;

  Point offsetMin() const { return offset - size * pivot; }
  Point offsetMax() const { return offset + size * (Point{1, 1} - pivot); }
  // Each moves one corner and keeps the other where it is.
  void SetOffsetMin(Point corner);
  void SetOffsetMax(Point corner);

  // Anchors at fractions of the parent with the given offsets of the corners.
  void SetAnchors(Point min, Point max, Point offsetMinimum = {}, Point offsetMaximum = {});
  // Fills the parent, inset by `inset` on every side.
  void Stretch(float inset = 0.0f);
  // A fixed size at anchor point `anchor` (fractions of the parent), pivot there too, moved by
  // `position`.
  void Place(Point anchor, Point ownSize, Point position = {});

  // The own rectangle relative to the pivot, in canvas units.
  Rect rect() const;
  // Where the rectangle lies on the screen, in pixels, y down, local scales applied.
  Rect screenRect() const;
};

}  // namespace engine
