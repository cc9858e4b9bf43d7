#pragma once
// ScrollList: a vertical list that scrolls by dragging and by the mouse wheel, never past its
// first or last row. The content is a child of the viewport anchored at its top (a
// VerticalLayoutGroup sizes it to its rows); scrolling moves the content up and down. Give the
// viewport a ClipArea so that rows outside it are neither drawn nor hit.

#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class ScrollList : public Component,
                   public DragStartHandler,
                   public DragHandler,
                   public DragEndHandler,
                   public ScrollHandler {
 public:
  Ref<UiRect> content;
  Ref<UiRect> viewport;             // null: this object's own rectangle
  float scrollSensitivity = 60.0f;  // canvas units per wheel step

  // How far the content is scrolled, 0 at the first row, maxScroll() at the last.
  float scrollOffset() const;
  float maxScroll() const;
  // 1 at the top, 0 at the bottom; 1 when everything fits.
  float verticalPosition() const;
  void SetVerticalPosition(float position);
  // Positive shows later rows. Clamped.
  void ScrollBy(float canvasUnits);

  void Update() override { ScrollBy(0); }  // a list that shrank stays within its rows
  void RemapReferences(const CopyMap& copies) override;

  void OnDragStart(const PointerEventData&) override {}
  void OnDrag(const PointerEventData& event) override;
  void OnDragEnd(const PointerEventData&) override {}
  void OnScroll(const PointerEventData& event) override;

 private:
  float ViewportHeight() const;
};

}  // namespace engine
