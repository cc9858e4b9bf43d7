#pragma once
// CrossPromoWindow: the content of the cross-promotion window. Each opening draws a banner and
// plays its clip; closing stops it. DownloadApplication opens the banner's link: its url when the
// video options ask for the standard link, its storeURL otherwise (the special type, or no
// options); an empty link opens nothing. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/video/video_player.h"
#include "interstitials/cross_promo/cross_promo_video_manager.h"

namespace pianino {

class CrossPromoWindow : public engine::Component {
 public:
  engine::Ref<CrossPromoVideoManager> crossPromoVideoManager;
  engine::Ref<engine::VideoPlayer> videoPlayer;  // optional

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const engine::CopyMap& copies) override;

  void DownloadApplication();

 private:
  std::string CurrentLink() const;
};

}  // namespace pianino
