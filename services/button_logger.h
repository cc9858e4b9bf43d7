#pragma once
// ButtonLogger: the hidden tap area that asks the log console to toggle on every sixth tap.
// With enableImage off its picture is fully transparent.

#include "engine/base/event.h"
#include "engine/core/component.h"

namespace pianino {

class ButtonLogger : public engine::Component {
 public:
  static constexpr int COUNT_TAPS_TO_UNLOCK = 5;

  bool enableImage = false;

  void OnWake() override;
  void OnEnable() override { taps_ = 0; }
  void OnDestroy() override;

  int taps() const { return taps_; }

 private:
  void OnTap();

  int taps_ = 0;
  engine::EventToken click_ = 0;
};

}  // namespace pianino
