#pragma once
// DesktopAdsPlugin: the native advertising plugin of the desktop build, registered on the channel
// under the ad bridge's class name. It answers every method the bridge calls.
//
// By default it has no content: nothing is ready, nothing is shown, no message is sent. With
// `simulate` it behaves like a cooperative ad network, for trying the flows by hand or from a
// script: content is ready for every event; a logged standard-banner placement
// ("present_standard_banner") makes the banner ready; any other logged "present_..." placement
// plays a full-screen video, drawn as a labelled overlay for kVideoSeconds with the sound paused,
// as a real network's full-screen view takes the device's sound; and it asks for the app's own
// content every INTERNAL_CONTENT_INTERVAL seconds of the configuration document in force (none
// when 0 or missing). Its messages come from a thread of its own, as a real plugin's do.

#include <string_view>

namespace pianino::RilManager {

class DesktopAdsPlugin {
 public:
  static constexpr double kVideoSeconds = 3.0;
  static constexpr double kBannerLoadSeconds =
      0.5;  // from the placement to "standardBannerIsReady"
  // Under "kelvo_behaviour" / "config": seconds between "shouldShowInternalContent" messages.
  static constexpr std::string_view INTERNAL_CONTENT_INTERVAL =
      "desktop_ads_internal_content_interval";
  // The data of each "shouldShowInternalContent".
  static constexpr std::string_view INTERNAL_CONTENT_ID = "desktop_internal_content";
  // Names of the overlay objects, for scripts and tests to find.
  static constexpr std::string_view VIDEO_OBJECT_NAME = "DesktopAdVideo";
  static constexpr std::string_view BANNER_OBJECT_NAME = "DesktopAdBanner";
  // The simulated banner's strip along the screen's top edge, a share of the screen's height
  // whatever its shape, so that the room a screen makes for it can be the same share.
  static constexpr float kBannerShare = 120.0f / 1080;

  // Main thread, before the ad manager starts. A later call replaces the plugin.
  static void Register(bool simulate);
};

}  // namespace pianino::RilManager
