#pragma once
// InterstitialWindowController: shows the windows that the hub asks for, as children of its own
// object. A window is created from its template the first time it opens and from then on is
// hidden and shown again, never destroyed. At most one window is open: a request to open another
// is dropped, not queued. It listens only while enabled, so windows open only while a controller
// is active. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "interstitials/windows/interstitial_window.h"
#include "interstitials/windows/window_pool.h"

namespace pianino {

class InterstitialWindowController : public engine::Component {
 public:
  using Entries = std::vector<std::shared_ptr<WindowPool>>;

  void OnEnable() override;
  void OnDisable() override;

  // Opens (true) or closes (false) `window`; a null window cannot open and is logged.
  void OnActivateWindow(const InterstitialWindow* window, bool status);

  // Every window created so far, in creation order.
  const Entries& interstitialWindowInPool() const { return interstitialWindowInPool_; }
  // The closed windows, ready to be shown again.
  const Entries& windowPool() const { return windowPool_; }
  // The open window, or null.
  const WindowPool* currentInterstitialWindow() const { return currentInterstitialWindow_.get(); }

 private:
  bool IsWindowOpen() const;
  void Show(const InterstitialWindow* window);
  void Create(const InterstitialWindow& window);
  void Close(const InterstitialWindow* window);
  std::shared_ptr<WindowPool> FirstCreated(const std::string& id) const;

  Entries interstitialWindowInPool_;
  Entries windowPool_;
  std::shared_ptr<WindowPool> currentInterstitialWindow_;
  engine::EventToken subscription_ = 0;
};

}  // namespace pianino
