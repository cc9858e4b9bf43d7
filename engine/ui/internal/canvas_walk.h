#pragma once
// The canvases' objects in drawing order with what each inherits from above: its placement,
// the fade groups' opacity and gates, and the masks' clip. Drawing walks the list forwards and
// hit-testing backwards, so both agree on what lies on top.

#include <optional>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/internal/placement.h"

namespace engine::internal {

struct UiNode {
  SceneObject* object = nullptr;
  Placement placement;
  Rect screenRect;           // pixels, y down
  float alpha = 1.0f;        // product of the groups' alphas above and on the object
  bool blocked = false;      // a group above or on it lets pointers through
  bool interactable = true;  // every group above and on it is interactable
  std::optional<Rect> clip;  // the masks' common rectangle, in pixels
};

// Every active object under an active canvas, canvases by drawOrder then scene order.
std::vector<UiNode> WalkCanvases();

// What the fade groups from `object` up to the root say, as a walk would find it.
struct GroupState {
  float alpha = 1.0f;
  bool blocked = false;
  bool interactable = true;
};
GroupState GroupsAbove(const SceneObject& object);

}  // namespace engine::internal
