#pragma once
// Placement: how a user-interface object's rectangle maps to the screen. Layout is computed top
// down from the root canvas each time it is needed, so that it never lags behind a change.

#include "engine/core/node.h"
#include "engine/ui/geometry.h"

namespace engine {
class Canvas;
class UiRect;
}  // namespace engine

namespace engine::internal {

struct Placement {
  Point origin;           // screen pixels of the local origin (the pivot)
  Point scale{1, 1};      // screen pixels per canvas unit, along x and y
  Rect rect;              // the own rectangle in canvas units, relative to the pivot
  float canvasScale = 1;  // the root canvas's scale factor, for font sizes
  // Degrees anticlockwise on the screen about `origin`, the turns of every rectangle above and
  // of this one summed. The rectangles stay axis-aligned here; drawing and hit-testing turn.
  float angle = 0;

  // y flips: canvas units grow upwards, screen pixels downwards.
  Rect ScreenRect() const {
    return {origin.x + scale.x * rect.x, origin.y - scale.y * rect.yMax(), scale.x * rect.width,
            scale.y * rect.height};
  }
};

// `point` turned by `degrees` anticlockwise on the screen (y down) about `centre`.
Point Turn(Point point, Point centre, float degrees);

// The whole screen as the canvas fills it.
Placement PlaceCanvas(const Canvas& canvas);
// A child within its parent's placement; a plain Node takes its parent's.
Placement PlaceChild(const Placement& parent, const Node& child);
// From the root canvas (or the screen, outside any canvas) down to `node`.
Placement PlacementOf(const Node& node);

}  // namespace engine::internal
