/*
 * Flattens the active canvases into one list, parents before children, with inherited state
 * already folded into each entry. WalkCanvases gathers and sorts the canvases, then Visit descends
 * from each, passing every child a copy of its parent's node. GroupsAbove computes the fade state
 * alone for a single object, using the same folding step.
 */
#include "engine/ui/internal/canvas_walk.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_area.h"
#include "engine/ui/fade_group.h"

namespace engine::internal {

namespace {

// An inactive object hides its whole subtree, whereas a disabled canvas is passed through and
// canvases below it are still found.
void CollectCanvases(SceneObject& object, std::vector<Canvas*>& canvases) {
  if (!object.activeOwn()) return;
  if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->enabled()) {
    canvases.push_back(canvas);
    return;  // a canvas inside a canvas belongs to the outer one
  }
  for (int i = 0; i < object.childCount(); ++i) CollectCanvases(*object.childObject(i), canvases);
}

// Folds one object's own group into what it inherits.
void ApplyGroup(const SceneObject& object, float& alpha, bool& blocked, bool& interactable) {
  const auto* group = object.GetComponent<FadeGroup>();
  if (group == nullptr || !group->enabled()) return;
  // The reset comes before the group's own values are applied, so those still count. With 0.5
  // inherited and an own alpha of 0.8, the result is 0.4, or 0.8 when parents are ignored.
  if (group->ignoreParentGroups) {
    alpha = 1.0f;
    blocked = false;
    interactable = true;
  }
  alpha *= group->alpha();
  blocked = blocked || !group->blocksPointers;
  interactable = interactable && group->interactable;
}

void Visit(SceneObject& object, const UiNode& parent, std::vector<UiNode>& nodes) {
  if (!object.activeOwn()) return;
  UiNode node = parent;
  node.object = &object;
  // Must precede the visit to the children: placing a list also arranges its rows.
  node.placement = PlaceChild(parent.placement, object.node());
  node.screenRect = node.placement.ScreenRect();
  ApplyGroup(object, node.alpha, node.blocked, node.interactable);
  nodes.push_back(node);
  // Done after the node is stored, so a mask clips its descendants but not its own object. Nested
  // masks narrow the clip to their intersection.
  if (auto* mask = object.GetComponent<ClipArea>(); mask != nullptr && mask->enabled()) {
    node.clip = node.clip ? Rect::Intersection(*node.clip, node.screenRect) : node.screenRect;
  }
  for (int i = 0; i < object.childCount(); ++i) Visit(*object.childObject(i), node, nodes);
}

}  // namespace

std::vector<UiNode> WalkCanvases() {
  std::vector<Canvas*> canvases;
  for (SceneObject* root : Engine::Current().Roots()) CollectCanvases(*root, canvases);
  // Stable, so canvases with equal drawOrder stay in scene order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->drawOrder < b->drawOrder; });
  std::vector<UiNode> nodes;
  for (Canvas* canvas : canvases) {
    SceneObject& object = canvas->sceneObject();
    if (!object.activeInTree()) continue;
    UiNode root;
    root.object = &object;
    root.placement = PlaceCanvas(*canvas);
    root.screenRect = root.placement.ScreenRect();
    ApplyGroup(object, root.alpha, root.blocked, root.interactable);
    nodes.push_back(root);
    for (int i = 0; i < object.childCount(); ++i) Visit(*object.childObject(i), root, nodes);
  }
  return nodes;
}

GroupState GroupsAbove(const SceneObject& object) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* at = &object; at != nullptr; at = at->parentObject()) chain.push_back(at);
  GroupState state;
  // Runs from the root down, because a group that ignores its parents must discard only what lies
  // above it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    ApplyGroup(**it, state.alpha, state.blocked, state.interactable);
  }
  return state;
}

}  // namespace engine::internal
