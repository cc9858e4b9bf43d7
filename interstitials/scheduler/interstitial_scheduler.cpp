#include "interstitials/scheduler/interstitial_scheduler.h"

#include "interstitials/config/shipped_interstitials.h"
#include "interstitials/scheduler/interstitial_manager.h"

namespace pianino {

engine::SceneObject& AddInterstitialScheduler() {
  engine::SceneObject& object = AddInterstitialConfig();
  // After the reader, which sets the mode as it wakes.
  object.AddComponent<InterstitialManager>();
  return object;
}

}  // namespace pianino
