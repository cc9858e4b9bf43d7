#pragma once
// The cross-promotion window, built in code: the banner's video over a dimmed screen that takes
// every pointer, the countdown (a ring with the seconds left in it) and the cross in corners of
// the video, the sound switch and a button that opens the banner's link under it. Tapping the
// video opens the link too. And the cross-promotion's part of the first scene. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "interstitials/config/interstitial_data.h"
#include "interstitials/cross_promo/banner_info.h"
#include "interstitials/cross_promo/option_assets.h"
#include "interstitials/windows/interstitial_assets.h"
#include "interstitials/windows/interstitial_layer.h"

namespace pianino {

// What the window shows and the options it follows; the shared option assets by default.
struct CrossPromoContent {
  std::vector<BannerInfo> banners;
  std::shared_ptr<VideoOptions> videoOptions = VideoOptions::Asset();
  std::shared_ptr<TimerOptions> timerOptions = TimerOptions::Asset();
  std::shared_ptr<CrossOptions> crossOptions = CrossOptions::Asset();
};

// Builds the window "<record id>_window", owned by `assets`, with its template under `templates`
// (kept inactive), and makes it the window of `record`.
void BuildCrossPromoWindow(engine::SceneObject& templates, InterstitialAssets& assets,
                           InterstitialData& record, const CrossPromoContent& content);

// A layer's window builder: the cross-promotion record (kCrossPromoId) gets the window above with
// the build's banners, hiding the standard banner while it is open; the others what `others`
// builds.
WindowBuilder WithCrossPromoWindow(WindowBuilder others);

// On the layer's canvas: the manager that opens and closes the cross-promotion record's window
// and the reader of "CrossPromoSettings". The cross's offer pop-up is the start offer's window.
void AddCrossPromotion(const InterstitialLayer& layer);

}  // namespace pianino
