/*
 * Windows enter a shared list when enabled and leave it when disabled, so its back is the latest
 * one shown; a key handler, subscribed from wake to destruction, hides that window or else closes
 * a panel.
 */
#include "instrument/escape_key.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/ui/keyboard.h"

namespace pianino {

std::vector<ClosedByEscape*>& ClosedByEscape::Shown() {
  static std::vector<ClosedByEscape*> shown;
  return shown;
}

ClosedByEscape* ClosedByEscape::Topmost() {
  return Shown().empty() ? nullptr : Shown().back();
}

void ClosedByEscape::OnEnable() {
  Shown().push_back(this);
}

void ClosedByEscape::OnDisable() {
  std::vector<ClosedByEscape*>& shown = Shown();
  // Windows may hide in any order, so this one is removed wherever it stands, and the others keep
  // their order.
  shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

void EscapeKey::OnWake() {
  panels_ = GetComponent<core_panel>();
  if (!panels_) {
    engine::Log::Error("EscapeKey on " + sceneObject().name() +
                       " finds no core_panel on its object: put both on the panel switcher");
  }
  token_ =
      engine::Keyboard::keyChanged().Add([this](SDL_Keycode key, bool down) { OnKey(key, down); });
}

void EscapeKey::OnDestroy() {
  // The handler holds a plain this pointer, so it must not outlive the component.
  engine::Keyboard::keyChanged().Remove(token_);
}

void EscapeKey::OnKey(SDL_Keycode key, bool down) {
  if (key != SDLK_ESCAPE || !down || !isLive()) return;
  if (ClosedByEscape* window = ClosedByEscape::Topmost()) {
    window->sceneObject().SetActiveOwn(false);
  } else if (panels_) {
    panels_->CloseOpenPanel();
  }
}

}  // namespace pianino
