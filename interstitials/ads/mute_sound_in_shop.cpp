/*
 * Both handlers are static and set one global pause flag, so they need no instance. The tokens
 * OnWake stores are what OnDestroy hands back to unhook them from the manager's class-wide events.
 */
#include "interstitials/ads/mute_sound_in_shop.h"

#include "engine/audio/audio_system.h"
#include "interstitials/ads/manager.h"

namespace pianino::RilManager {

void MuteSoundInShop::OnWake() {
  disable_ = Manager::DidPresentProductViewController.Add(&MuteSoundInShop::DisableSound);
  enable_ = Manager::DidDismissProductViewController.Add(&MuteSoundInShop::EnableSound);
}

void MuteSoundInShop::OnDestroy() {
  Manager::DidPresentProductViewController.Remove(disable_);
  Manager::DidDismissProductViewController.Remove(enable_);
}

void MuteSoundInShop::DisableSound() {
  engine::AudioSystem::paused = true;
}

void MuteSoundInShop::EnableSound() {
  engine::AudioSystem::paused = false;
}

}  // namespace pianino::RilManager
