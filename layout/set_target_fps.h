#pragma once
// SetTargetFPS: asks the frame loop for a steady 60 frames per second when it wakes, so that
// lit keys and fades move evenly and a fast machine does not spin. Main thread only.

#include "engine/core/component.h"

namespace pianino {

class SetTargetFPS : public engine::Component {
 public:
  static constexpr int TARGET_FRAMERATE = 60;

  void OnWake() override;
};

}  // namespace pianino
