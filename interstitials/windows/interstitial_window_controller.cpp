/*
 * Turns the hub's requests into changes to a set of shared entries: the list of all created
 * windows, the free list of closed ones, and the current one. Opening either clones a template and
 * records a new entry or takes an entry off the free list; closing hides the current object and
 * puts an entry back. Requests are matched to entries by window id.
 */
#include "interstitials/windows/interstitial_window_controller.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "interstitials/timing/interstitial_event_manager.h"

namespace pianino {

void InterstitialWindowController::OnEnable() {
  // The handler captures `this`, so the token is kept for OnDisable to remove it before the
  // component goes away.
  subscription_ = InterstitialEventManager::onActivateInterstitialWindow.Add(
      [this](InterstitialWindow* window, bool status) { OnActivateWindow(window, status); });
}

void InterstitialWindowController::OnDisable() {
  InterstitialEventManager::onActivateInterstitialWindow.Remove(subscription_);
}

void InterstitialWindowController::OnActivateWindow(const InterstitialWindow* window, bool status) {
  if (!status) {
    Close(window);
  } else if (!IsWindowOpen()) {
    Show(window);
  }
}

bool InterstitialWindowController::IsWindowOpen() const {
  // A window whose object someone destroyed is open no longer.
  return currentInterstitialWindow_ && currentInterstitialWindow_->interstitialWindow;
}

void InterstitialWindowController::Show(const InterstitialWindow* window) {
  if (window == nullptr) {
    engine::Log::Error("Вызов пустого окна");
    return;
  }
  // Only the free list counts: a window created earlier but not on that list gets another clone.
  const bool pooled = std::any_of(windowPool_.begin(), windowPool_.end(),
                                  [&](const auto& entry) { return entry->Id == window->Id(); });
  if (!pooled) {
    Create(*window);
    return;
  }
  // Never null, and always on the free list: Close also takes its entries from FirstCreated, whose
  // answer for an id does not change. The erase below relies on this, since erasing end() is
  // undefined. It removes one occurrence, so an entry listed twice stays once.
  currentInterstitialWindow_ = FirstCreated(window->Id());
  if (engine::SceneObject* object = currentInterstitialWindow_->interstitialWindow.get()) {
    object->SetActiveOwn(true);
  }
  windowPool_.erase(std::find(windowPool_.begin(), windowPool_.end(), currentInterstitialWindow_));
}

void InterstitialWindowController::Create(const InterstitialWindow& window) {
  const engine::SceneObject* original = window.windowTemplate();
  if (original == nullptr) {
    engine::Log::Error("The interstitial window " + window.Id() + " has no template to show");
    return;
  }
  engine::SceneObject* object = engine::Object::Clone(*original, &node());
  object->SetName(window.Id());
  currentInterstitialWindow_ = std::make_shared<WindowPool>(WindowPool{window.Id(), object});
  object->SetActiveOwn(true);
  interstitialWindowInPool_.push_back(currentInterstitialWindow_);
}

void InterstitialWindowController::Close(const InterstitialWindow* window) {
  if (window == nullptr) return;
  std::shared_ptr<WindowPool> closed = FirstCreated(window->Id());
  if (!closed || !IsWindowOpen()) return;
  // The open window hides whichever window was named, and the named one's entry is what goes
  // back to the free list: callers name the window they opened.
  currentInterstitialWindow_->interstitialWindow->SetActiveOwn(false);
  currentInterstitialWindow_.reset();
  windowPool_.push_back(std::move(closed));
}

// Returns the oldest entry with this id, or null. The list only grows, so later clones under the
// same id never replace the first.
std::shared_ptr<WindowPool> InterstitialWindowController::FirstCreated(
    const std::string& id) const {
  const auto found =
      std::find_if(interstitialWindowInPool_.begin(), interstitialWindowInPool_.end(),
                   [&](const auto& entry) { return entry->Id == id; });
  return found == interstitialWindowInPool_.end() ? nullptr : *found;
}

}  // namespace pianino
