#pragma once
// The input-blocking overlay that a delayed mark shows while it waits. BlockManager owns the
// timing: CallBlock shows the overlay for `duration` seconds of real time, and a call during the
// wait starts the wait again. Each enabled BlockView shows or hides its `view` with the status.
// Both events start empty, and nothing is raised while nobody listens, so with no view a call
// shows nothing and fails nothing. Main thread only.

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace pianino {

class BlockManager : public engine::Component {
 public:
  float duration = 5.0f;  // seconds of real time the overlay stays after a call

  static inline engine::Event<bool> OnActivateBlock;
  static inline engine::Event<> OnCallBlockOnDuration;

  // Shows the overlay for a manager's `duration`.
  static void CallBlock();
  // Shows (true) or hides (false) the overlay at once.
  static void ActivateBlock(bool status);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void BlockOnDuration();
  engine::Routine Block();

  engine::EventToken subscription_ = 0;
};

class BlockView : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> view;  // the overlay that catches input

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken subscription_ = 0;
};

}  // namespace pianino
