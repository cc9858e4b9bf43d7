#pragma once
// AbstractRendererView: a view that fades in and out through the FadeGroup on its object.
// Each step moves the opacity by SPEED and waits DELAY seconds of real time (0: the next frame),
// so a fade from end to end takes eight frames and runs on while the game is paused. Showing
// or closing stops the fade under way and goes on from the opacity reached. Shown, the view
// takes pointers; hidden, they pass through to what lies behind. Main thread only.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/fade_group.h"

namespace pianino {

class AbstractRendererView : public engine::Component {
 public:
  static constexpr float SPEED = 0.13f;  // opacity per step
  static constexpr float DELAY = 0.0f;   // seconds of real time between steps
  static constexpr float ACTIVE = 1.0f;  // opacity when shown
  static constexpr float INACTIVE = 0.0f;

  // Found or added on the view's object when it wakes, unless the scene sets one.
  engine::Ref<engine::FadeGroup> fadeGroup;

  void OnWake() override { SetRenderer(); }
  virtual void ShowView();
  virtual void CloseView();
  virtual void SetVisible(bool visible);
  virtual void SetRenderer();

 protected:
  engine::Routine SetState(bool state);

 private:
  void Fade(bool state);

  engine::RoutineHandle fading_;
};

}  // namespace pianino
