#pragma once
// ElementPosition: puts its object in one of four corners, given as anchor objects whose
// offsets are the corners' places. CrossElementPosition (the cross, by its cross options) and
// TimerElementPosition (the countdown, by its timer options) take their corner each time they
// are enabled; "random" draws one of the four through the engine's seeded Random, for the two
// independently. Main thread only.

#include <memory>

#include "engine/core/component.h"
#include "engine/ui/geometry.h"
#include "engine/ui/ui_rect.h"
#include "interstitials/cross_promo/option_assets.h"

namespace pianino {

class ElementPosition : public engine::Component {
 public:
  static constexpr int POSITION_COUNT = 4;

  engine::Ref<engine::UiRect> topLeft, topRight, bottomLeft, bottomRight;

  // The offset of the anchor of `position`; top_left's for any value that is no corner. A
  // missing anchor gives the element's own offset, so it stays where it is.
  engine::Point CurrentPosition(ObjectPosition position) const;

  void OnWake() override;
  void RemapReferences(const engine::CopyMap& copies) override;

 protected:
  void MoveTo(ObjectPosition position);

 private:
  engine::UiRect* rect_ = nullptr;  // its own, taken at wake
};

class CrossElementPosition : public ElementPosition {
 public:
  std::shared_ptr<CrossOptions> crossOptions = CrossOptions::Asset();
  void OnEnable() override;
};

class TimerElementPosition : public ElementPosition {
 public:
  std::shared_ptr<TimerOptions> timerOptions = TimerOptions::Asset();
  void OnEnable() override;
};

}  // namespace pianino
