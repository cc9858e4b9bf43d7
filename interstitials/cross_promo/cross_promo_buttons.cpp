/*
 * Hands each click to the component that does the work, looked up at the click; when there is
 * none, the click does nothing.
 */
#include "interstitials/cross_promo/cross_promo_buttons.h"

#include "interstitials/cross_promo/cross_promo_sound_settings.h"
#include "interstitials/cross_promo/cross_promo_window.h"

namespace pianino {

void CrossPromoDownloadButton::OnButtonClicked() {
  if (auto* window = FindInParents<CrossPromoWindow>()) window->DownloadApplication();
}

void CrossPromoSoundButton::OnButtonClicked() {
  if (auto* settings = GetComponent<CrossPromoSoundSettings>()) settings->SoundSwitch();
}

}  // namespace pianino
