/*
 * Turns drags, wheel steps and set positions into the content's vertical offset, which is the
 * whole scroll state. The range is measured anew when needed, so it follows rows that come and go.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>

#include "engine/ui/internal/placement.h"
#include "engine/ui/layout_group.h"

namespace engine {

float ScrollList::ViewportHeight() const {
  const UiRect* view = viewport.get();
  if (view == nullptr) view = dynamic_cast<const UiRect*>(&node());
  return view == nullptr ? 0.0f : view->rect().height;
}

float ScrollList::maxScroll() const {
  UiRect* list = content.get();
  if (list == nullptr) return 0.0f;
  // The rows are arranged first, so that the height below counts rows changed since the last
  // layout.
  if (auto* group = list->GetComponent<VerticalLayoutGroup>()) group->Arrange();
  return std::max(0.0f, list->rect().height - ViewportHeight());
}

float ScrollList::scrollOffset() const {
  return content ? content->offset.y : 0.0f;
}

float ScrollList::verticalPosition() const {
  const float range = maxScroll();
  // Content that fits has no range to divide by and counts as being at the top.
  return range <= 0.0f ? 1.0f : 1.0f - scrollOffset() / range;
}

void ScrollList::SetVerticalPosition(float position) {
  if (!content) return;
  // With a range of 1500, position 0.25 gives an offset of 1125.
  content->offset.y = (1.0f - std::clamp(position, 0.0f, 1.0f)) * maxScroll();
}

void ScrollList::ScrollBy(float canvasUnits) {
  if (!content) return;
  content->offset.y = std::clamp(content->offset.y + canvasUnits, 0.0f, maxScroll());
}

void ScrollList::RemapReferences(const CopyMap& copies) {
  content = copies.Map(content.get());
  viewport = copies.Map(viewport.get());
}

void ScrollList::OnDrag(const PointerEventData& event) {
  // The content follows the finger: dragging up (screen y falling) shows later rows.
  const float pixelsPerUnit = internal::PlacementOf(node()).scale.y;
  // Pixels become canvas units: at scale 2, a delta of -150 scrolls by 75.
  if (pixelsPerUnit > 0) ScrollBy(-event.delta.y / pixelsPerUnit);
}

void ScrollList::OnScroll(const PointerEventData& event) {
  ScrollBy(-event.scrollDelta.y * scrollSensitivity);
}

}  // namespace engine
