#pragma once
// BannerSpace: makes room on a screen for the standard banner while it is presented, so that the
// banner covers nothing of the screen. The banner takes a strip along the screen's top edge: the
// bands above the strip's lower edge move down by its height, and the band that meets them gives
// up that height at its top; every other band, the keyboard's among them, keeps its place and
// size. Main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

class BannerSpace : public engine::Component {
 public:
  float bannerShare = 0.11f;                       // of the canvas's height
  std::vector<engine::Ref<engine::UiRect>> moved;  // bands that move down under the banner
  engine::Ref<engine::UiRect> shortened;           // the band whose top edge comes down

  bool reserved() const { return reserved_; }

  void Update() override;
  void OnDisable() override;

 private:
  void Reserve(bool reserve);

  bool reserved_ = false;
};

}  // namespace pianino
