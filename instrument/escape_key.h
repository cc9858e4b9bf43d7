#pragma once
// The Escape key closes what lies over the instrument, one thing a press: the window shown last
// of those that Escape may close (each carries ClosedByEscape), else the open panel. A window
// that wants an answer (the privacy policy) carries none and stays.
// Main thread only.

#include <SDL.h>

#include <vector>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "instrument/core_panel.h"

namespace pianino {

// On a window's own object: while the window shows, Escape hides it.
class ClosedByEscape : public engine::Component {
 public:
  // The window shown last that Escape closes, or null.
  static ClosedByEscape* Topmost();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<ClosedByEscape*>& Shown();
};

// On the panel switcher's object.
class EscapeKey : public engine::Component {
 public:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void OnKey(SDL_Keycode key, bool down);

  engine::Ref<core_panel> panels_;
  engine::EventToken token_ = 0;
};

}  // namespace pianino
