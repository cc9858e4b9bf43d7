/*
 * Keeps one flag, `sound`, and lets Review carry it to both the picture and the player, at wake
 * and after each switch, so the two agree.
 */
#include "interstitials/cross_promo/cross_promo_sound_settings.h"

#include "engine/ui/ui_rect.h"

namespace pianino {

void CrossPromoSoundSettings::OnWake() {
  soundImage_ = GetComponent<engine::Image>();
  Review();
}

void CrossPromoSoundSettings::RemapReferences(const engine::CopyMap& copies) {
  // Points a copied switch at the player copied with it.
  videoPlayer = copies.Map(videoPlayer.get());
}

void CrossPromoSoundSettings::SoundSwitch() {
  sound = !sound;
  Review();
}

void CrossPromoSoundSettings::Review() {
  const std::shared_ptr<engine::Sprite>& picture = sound ? soundOn : soundOff;
  if (soundImage_ != nullptr) {
    soundImage_->sprite = picture;
    auto* rect = dynamic_cast<engine::UiRect*>(&node());
    // Without a picture the rectangle keeps its last size.
    if (rect != nullptr && picture != nullptr) {
      rect->size = {static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    }
  }
  if (videoPlayer != nullptr) videoPlayer->SetTrackMuted(0, !sound);
}

}  // namespace pianino
