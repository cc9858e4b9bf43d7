#pragma once
// CrossPromoSoundSettings: the window's sound switch. Its image (on its own object) shows
// soundOn or soundOff at the picture's own size, and the video player's audio track 0 is muted
// while the sound is off. SoundSwitch is what the switch's button or toggle calls. Main thread
// only.

#include <memory>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/video/video_player.h"

namespace pianino {

class CrossPromoSoundSettings : public engine::Component {
 public:
  engine::Ref<engine::VideoPlayer> videoPlayer;
  std::shared_ptr<engine::Sprite> soundOn, soundOff;
  bool sound = true;

  void OnWake() override;
  void SoundSwitch();
  void RemapReferences(const engine::CopyMap& copies) override;

 private:
  void Review();

  engine::Image* soundImage_ = nullptr;
};

}  // namespace pianino
