#pragma once
// The scheduler of the first scene, on the configuration reader's object, so that it takes its
// lists from that reader and, like it, stays for the app's whole run. Main thread only.

#include "engine/core/scene_object.h"

namespace pianino {

// The object of AddInterstitialConfig with an InterstitialManager beside the reader.
engine::SceneObject& AddInterstitialScheduler();

}  // namespace pianino
