#pragma once
// OfferButtonText: gives the text on its own object the caption of its record in the device's
// language, once, when it wakes (a document that arrives later shows from the next wake on).
// Main thread only.

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "interstitials/config/interstitial_data.h"

namespace pianino {

class OfferButtonText : public engine::Component {
 public:
  const InterstitialData* interstitialData = nullptr;  // outlives the component

  void OnWake() override;

 private:
  engine::Ref<engine::Text> buttonText;
};

}  // namespace pianino
