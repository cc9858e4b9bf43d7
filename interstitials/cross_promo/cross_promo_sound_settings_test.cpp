/*
 * Follows one switch from wake through off and back on, checking picture, size and mute together
 * after the changes. The two pictures differ in width and height, so a size left over from the
 * other one shows.
 */
#include "interstitials/cross_promo/cross_promo_sound_settings.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace pianino {
namespace {

TEST(CrossPromoSoundSettingsTest, TheSwitchShowsItsPictureAtItsSizeAndMutesTheVideosTrackZero) {
  engine::Engine engine;
  auto* player = engine::SceneObject::Create("video")->AddComponent<engine::VideoPlayer>();
  engine::SceneObject* button = engine::SceneObject::Create("sound");
  // Kept inactive until the player and pictures are assigned, because waking applies them at once;
  // woken earlier, the switch would show no picture.
  button->SetActiveOwn(false);
  auto* rect = button->AddComponent<engine::UiRect>();
  auto* image = button->AddComponent<engine::Image>();
  auto* settings = button->AddComponent<CrossPromoSoundSettings>();
  settings->videoPlayer = player;
  settings->soundOn =
      engine::Sprite::Paint("on", 40, 30, [](int, int) { return engine::Color::White(); });
  settings->soundOff =
      engine::Sprite::Paint("off", 20, 24, [](int, int) { return engine::Color::White(); });
  button->SetActiveOwn(true);
  EXPECT_EQ(image->sprite, settings->soundOn);
  EXPECT_EQ(rect->size.x, 40);
  EXPECT_FALSE(player->GetDirectAudioMute(0));

  settings->SoundSwitch();
  EXPECT_FALSE(settings->sound);
  EXPECT_EQ(image->sprite, settings->soundOff);
  EXPECT_EQ(rect->size.y, 24);
  EXPECT_TRUE(player->GetDirectAudioMute(0));

  // A second press must restore the first state, unmuting the track as well.
  settings->SoundSwitch();
  EXPECT_EQ(image->sprite, settings->soundOn);
  EXPECT_FALSE(player->GetDirectAudioMute(0));
}

}  // namespace
}  // namespace pianino
