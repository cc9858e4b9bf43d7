#pragma once
// The analytics of the interstitials:
//   OfferAnalytics            names the window being shown: the word "name" takes the id of each
//                             window the hub opens (closings change nothing), so that events
//                             sent while it shows carry it; and logs the ad callbacks a scene
//                             binds to Interstitial_Impression and Interstitial_Closed.
//   CrossClickedAnalyticsKey  sets the word of `key` to `value` when a scene's cross-promotion
//                             button calls CrossButtonClicked.
// Main thread only.

#include <string>

#include "engine/base/event.h"
#include "engine/core/component.h"

namespace pianino {

class InterstitialWindow;

class OfferAnalytics : public engine::Component {
 public:
  static constexpr const char* NAME = "name";
  static constexpr const char* ADS_SHOW_FS = "ads_show_fs";
  static constexpr const char* ADS_CLOSE_FS = "ads_close_fs";

  OfferAnalytics() = default;
  // A copy listens only if it wakes uninited, never with the original's subscription.
  OfferAnalytics(const OfferAnalytics& other) : Component(other), isInited(other.isInited) {}

  bool isInited = false;

  void OnWake() override;
  void OnDestroy() override;

  void Interstitial_Impression();
  void Interstitial_Closed();

 private:
  void OnActivateInterstitialWindow(InterstitialWindow* window, bool status);

  engine::EventToken activations_ = 0;
};

class CrossClickedAnalyticsKey : public engine::Component {
 public:
  std::string key;
  std::string value;

  void CrossButtonClicked();
};

}  // namespace pianino
