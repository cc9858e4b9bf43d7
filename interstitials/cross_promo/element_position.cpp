/*
 * Places an element by copying the offset of one of four anchor rects onto its own rect. The
 * subclasses read the wanted corner from their options in OnEnable and hand it to MoveTo, which
 * needs the rect that OnWake stored and does nothing without it.
 */
#include "interstitials/cross_promo/element_position.h"

#include "engine/core/random.h"

namespace pianino {

void ElementPosition::OnWake() {
  rect_ = dynamic_cast<engine::UiRect*>(&node());
}

void ElementPosition::RemapReferences(const engine::CopyMap& copies) {
  // Each anchor goes through the copy map, so an anchor field added to the class must be added to
  // this list too.
  for (engine::Ref<engine::UiRect>* anchor : {&topLeft, &topRight, &bottomLeft, &bottomRight}) {
    *anchor = copies.Map(anchor->get());
  }
}

engine::Point ElementPosition::CurrentPosition(ObjectPosition position) const {
  if (position == ObjectPosition::random) {
    // Drawn anew on each call, so a caller that needs one corner twice must keep the result.
    position = static_cast<ObjectPosition>(engine::Random::Between(0, POSITION_COUNT));
  }
  const engine::Ref<engine::UiRect>* anchor = &topLeft;
  switch (position) {
    case ObjectPosition::top_right:
      anchor = &topRight;
      break;
    case ObjectPosition::bottom_left:
      anchor = &bottomLeft;
      break;
    case ObjectPosition::bottom_right:
      anchor = &bottomRight;
      break;
    default:
      break;
  }
  if (*anchor != nullptr) return (*anchor)->offset;
  return rect_ != nullptr ? rect_->offset : engine::Point{};
}

void ElementPosition::MoveTo(ObjectPosition position) {
  const engine::Point corner = CurrentPosition(position);
  if (rect_ != nullptr) rect_->offset = corner;
}

void CrossElementPosition::OnEnable() {
  if (crossOptions != nullptr) MoveTo(crossOptions->crossPosition);
}

void TimerElementPosition::OnEnable() {
  if (timerOptions != nullptr) MoveTo(timerOptions->timerPosition);
}

}  // namespace pianino
