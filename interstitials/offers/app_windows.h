#pragma once
// The windows of the app's interstitial records: the video ad gets the video window, every other
// record an offer window; each close button shows its record's caption from the configuration
// document, and each window hides the standard banner while it is open. Main thread only.

#include "engine/core/scene_object.h"
#include "interstitials/config/interstitial_data.h"
#include "interstitials/windows/interstitial_assets.h"

namespace pianino {

// The video window "<record id>_window": a black screen taking every pointer with the
// ExampleAdsWindow, its placeholder "video_placeholder" and its button "video_close".
void BuildVideoAdWindow(engine::SceneObject& templates, InterstitialAssets& assets,
                        InterstitialData& record);

// A layer's window builder (see BuildInterstitialLayer).
void BuildAppWindow(engine::SceneObject& templates, InterstitialAssets& assets,
                    InterstitialData& record);

}  // namespace pianino
