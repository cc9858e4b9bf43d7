/*
 * Stacks rows by rewriting their anchors, pivot, size and offset from a running `top`, so whatever
 * a row held there before is lost, except that its own height counts when no element sets one.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

const LayoutElement* ActiveElement(const SceneObject& row) {
  const auto* element = row.GetComponent<LayoutElement>();
  return element != nullptr && element->enabled() ? element : nullptr;
}

}  // namespace

void VerticalLayoutGroup::Arrange() {
  float top = paddingTop;
  bool first = true;
  for (Node* child : node().children()) {
    auto* row = dynamic_cast<UiRect*>(child);
    if (row == nullptr || !row->sceneObject().activeOwn()) continue;
    const LayoutElement* element = ActiveElement(row->sceneObject());
    if (element != nullptr && element->ignoreLayout) continue;
    const float height = element != nullptr && element->preferredHeight >= 0
                             ? element->preferredHeight
                             : row->size.y;
    if (!first) top += spacing;
    first = false;
    row->anchorMin = {0, 1};
    row->anchorMax = {1, 1};
    row->pivot = {0.5f, 1};
    // Between anchors 0 and 1 the width is relative to the parent's. Paddings of 10 left and 30
    // right give -40 and a shift of -10: the edges land 10 and 30 units inside.
    row->size = {-(paddingLeft + paddingRight), height};
    row->offset = {(paddingLeft - paddingRight) / 2, -top};
    top += height;
  }
  if (!fitHeight) return;
  // Only a box whose anchors share one height has a height of its own to fit (a list's content).
  auto* own = dynamic_cast<UiRect*>(&node());
  if (own != nullptr && own->anchorMin.y == own->anchorMax.y) own->size.y = top + paddingBottom;
}

}  // namespace engine
