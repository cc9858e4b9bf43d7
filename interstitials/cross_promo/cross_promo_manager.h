#pragma once
// CrossPromoManager: opens and closes the cross-promotion window on two static events, so that a
// scene event or the window's own cross can ask without knowing where the manager sits. Closing
// starts the interstitial cooldown with the record's pause whoever decides the timing, since the
// native ad plugin does not count windows it did not show. Main thread only.

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "interstitials/config/interstitial_data.h"

namespace pianino {

class CrossPromoManager : public engine::Component {
 public:
  InterstitialData* crossPromoInterstitialData = nullptr;  // outlives the manager

  static inline engine::Event<> onShowInterstitial;
  static inline engine::Event<> onHideInterstitial;
  // Set by ShowInterstitial, cleared by HideInterstitial.
  static inline bool isShowing = false;

  static void ShowInterstitial();
  static void HideInterstitial();

  void OnWake() override;
  void OnDestroy() override;

 private:
  void Show();
  void Hide();

  engine::EventToken show_ = 0;
  engine::EventToken hide_ = 0;
};

}  // namespace pianino
