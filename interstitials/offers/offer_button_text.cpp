/*
 * Fills a label with its record's caption on waking; with no text or no record it logs a warning
 * and changes nothing.
 */
#include "interstitials/offers/offer_button_text.h"

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "interstitials/offers/offer_button_text_parser.h"

namespace pianino {

void OfferButtonText::OnWake() {
  buttonText = GetComponent<engine::Text>();
  if (buttonText == nullptr) {
    engine::Log::Warning("OfferButtonText: no text on " + sceneObject().name() +
                         " to show the caption in");
    return;
  }
  if (interstitialData == nullptr) {
    engine::Log::Warning("OfferButtonText: " + sceneObject().name() + " has no interstitial");
    return;
  }
  // An empty result is written too, so a record with no caption leaves the label blank instead of
  // keeping its earlier text.
  buttonText->text =
      OfferButtonTextParser::CurrentButtonText(*interstitialData, engine::Device::systemLanguage());
}

}  // namespace pianino
