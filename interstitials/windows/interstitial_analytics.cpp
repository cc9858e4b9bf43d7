/*
 * Keeps an analytics word in step with the last window opened and passes ad callbacks on as log
 * events. The object survives scene changes, so one subscription made on waking serves until it is
 * destroyed.
 */
#include "interstitials/windows/interstitial_analytics.h"

#include "analytics/analitics_bridge.h"
#include "analytics/analytics_dictionary_extensions.h"
#include "engine/core/scene_object.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "interstitials/windows/interstitial_window.h"

namespace pianino {

using Words = AnalyticsDictionaryExtensions;

void OfferAnalytics::OnWake() {
  // A copy of a woken object arrives with the flag set and stops here, so an opening is not
  // handled twice.
  if (isInited) return;
  isInited = true;
  engine::Object::KeepAcrossScenes(&sceneObject());
  activations_ = InterstitialEventManager::onActivateInterstitialWindow.Add(
      [this](InterstitialWindow* window, bool status) {
        OnActivateInterstitialWindow(window, status);
      });
}

void OfferAnalytics::OnDestroy() {
  // A copy that never subscribed still holds token 0, so its end leaves the original's
  // subscription alone.
  InterstitialEventManager::onActivateInterstitialWindow.Remove(activations_);
}

void OfferAnalytics::OnActivateInterstitialWindow(InterstitialWindow* window, bool status) {
  if (status && window != nullptr) Words::SetAnalyticsWord(NAME, window->Id());
}

void OfferAnalytics::Interstitial_Impression() {
  AnaliticsBridge::LogEvent(ADS_SHOW_FS);
}

void OfferAnalytics::Interstitial_Closed() {
  AnaliticsBridge::LogEvent(ADS_CLOSE_FS);
}

void CrossClickedAnalyticsKey::CrossButtonClicked() {
  Words::SetAnalyticsWord(key, value);
}

}  // namespace pianino
