#pragma once
// The interstitials the app ships and the configuration reader of the first scene, where the
// scheduler will sit beside it. The records live as long as the program, like data assets; the
// windows' builder gives them their windows. Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "interstitials/config/interstitial_data.h"

namespace pianino {

inline constexpr std::string_view kInterstitialManagerObjectName = "InterstitialManager";
inline constexpr std::string_view kVideoAdId = "video_ad";
inline constexpr std::string_view kCrossPromoId = "cross_promo";
inline constexpr std::string_view kStartOfferId = "start_offer";

// video_ad, cross_promo and start_offer, in that order.
const std::vector<InterstitialData*>& ShippedInterstitials();

// Adds the object named kInterstitialManagerObjectName, kept across scenes, with an
// AcsInfoManager that reads the remote document and spaces interstitials by its own cooldown.
// A cycle name the app does not know shows the video ad; a start name it does not know shows
// nothing, which is how a launch slot goes without a start interstitial.
engine::SceneObject& AddInterstitialConfig();

}  // namespace pianino
