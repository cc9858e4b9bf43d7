#pragma once
// The interstitials' part of the first scene, kept for the app's whole run: a canvas over every
// other holding the input-blocking overlay (hidden), the window controller above it (the windows
// it opens are its children, so they cover the overlay), the registry of interstitial records,
// and the window templates, kept inactive. Every record given gets a window of its own (an offer
// window unless the caller builds another).
// Main thread only.

#include <functional>
#include <vector>

#include "engine/core/scene_object.h"
#include "interstitials/config/interstitial_data.h"
#include "interstitials/windows/interstitial_assets.h"
#include "interstitials/windows/interstitial_container.h"
#include "interstitials/windows/interstitial_window_controller.h"

namespace pianino {

struct InterstitialLayer {
  engine::SceneObject* canvas = nullptr;
  InterstitialWindowController* controller = nullptr;
  InterstitialContainer* container = nullptr;
};

// Builds a record's window template under `templates` and makes it the record's window.
using WindowBuilder = std::function<void(engine::SceneObject& templates, InterstitialAssets& assets,
                                         InterstitialData& record)>;

// `records`: every interstitial the app knows, in a fixed order; they outlive the layer.
// `buildWindow`: by default every record gets an offer window.
InterstitialLayer BuildInterstitialLayer(const std::vector<InterstitialData*>& records,
                                         const WindowBuilder& buildWindow = {});

}  // namespace pianino
