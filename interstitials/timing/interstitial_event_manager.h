#pragma once
// InterstitialEventManager: the hub between whatever asks for an interstitial (marks, buttons)
// and whatever acts on the request (the scheduler, the window controller), so that neither side
// knows the other. Every operation raises the event of its name; raising one that nobody listens
// to does nothing. Main thread only.

#include "engine/base/event.h"

namespace pianino {

// Defined by the windows, which come later; the hub only passes it on.
class InterstitialWindow;

class InterstitialEventManager {
 public:
  static inline engine::Event<> onShowInterstitial;
  static inline engine::Event<> onTestShowInterstitial;
  static inline engine::Event<> onResetCycle;
  // The window, and true to open it or false to close it.
  static inline engine::Event<InterstitialWindow*, bool> onActivateInterstitialWindow;

  // A request for an interstitial, honoured only when the scheduler allows one now.
  static void ShowInterstitial() { onShowInterstitial.Invoke(); }
  // A request that skips the cooldown and the mode handling.
  static void ShowTestInterstitial() { onTestShowInterstitial.Invoke(); }
  // The cycle starts again at its first element.
  static void ResetCycle() { onResetCycle.Invoke(); }
  static void ActivateInterstitialWindow(InterstitialWindow* interstitialObject, bool status) {
    onActivateInterstitialWindow.Invoke(interstitialObject, status);
  }
};

}  // namespace pianino
