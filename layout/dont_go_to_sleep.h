#pragma once
// DontGoToSleep: a player who listens to a recording or reads a song's next notes touches
// nothing for a while; the screen must not dim nor the app pause meanwhile. When it starts, the
// app runs on in the background and the screen never sleeps. Main thread only.

#include "engine/core/component.h"

namespace pianino {

class DontGoToSleep : public engine::Component {
 public:
  void Start() override;
};

}  // namespace pianino
