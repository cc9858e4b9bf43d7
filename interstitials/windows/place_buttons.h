#pragma once
// Buttons set up by the configuration: InterstitialPlaceButton opens the window that the
// document's "InterstitialPlaces" gives its place, or its own window when the document names
// none that the registry knows; TimeButton starts the interstitial cooldown with its record's
// interval (own-timer mode only). Main thread only.

#include <string>
#include <string_view>

#include "interstitials/config/interstitial_data.h"
#include "interstitials/windows/interstitial_window.h"
#include "services/abstract_button_view.h"

namespace pianino {

class InterstitialPlaceButton : public AbstractButtonView {
 public:
  // Below the document's "offers" / "config", which the configuration reader names.
  static constexpr std::string_view INTERSTITIAL_PLACES = "InterstitialPlaces";

  std::string interstitialPlaceId;
  InterstitialWindow* interstitialWindow = nullptr;  // the fallback, set in the scene

  // Binds the click, then looks the place up in the stored document.
  void OnWake() override;

 protected:
  void OnButtonClicked() override;

 private:
  void TakeConfiguredWindow();
};

class TimeButton : public AbstractButtonView {
 public:
  InterstitialData* interstitialData = nullptr;

 protected:
  void OnButtonClicked() override;
};

}  // namespace pianino
