#pragma once
// The native advertising plugin's side of the channel: the static methods of its class and the
// messages it sends back, shared by the bridge and the manager that use them and the desktop
// plugin that serves them, so that all spell them alike.

#include <array>
#include <string_view>

namespace pianino::RilManager {

struct AdNativeMethods {
  static constexpr std::string_view SET_DELEGATE_HANDLER = "setDelegateHandler";
  static constexpr std::string_view SET_INTERNAL_CONTENT = "setInternalContent";
  static constexpr std::string_view PRESENT_STANDARD_BANNER = "presentStandardBannerWithParameters";
  static constexpr std::string_view DISMISS_STANDARD_BANNER = "dismissStandardBanner";
  static constexpr std::string_view IS_CONTENT_READY = "isContentReadyForEventWithName";
  static constexpr std::string_view IS_REWARDED_VIDEO_READY = "isRewardedVideoReadyToShow";
  static constexpr std::string_view SET_AD_STATUS = "setAdStatus";
  static constexpr std::string_view GET_AD_STATUS = "getAdStatus";
  static constexpr std::string_view CLOSE_INTERNAL_CONTENT = "closeInternalContent";
};

struct AdMessages {
  static constexpr std::string_view CONTENT_IS_READY = "contentIsReady";
  static constexpr std::string_view STANDARD_BANNER_IS_READY = "standardBannerIsReady";
  static constexpr std::string_view DID_PRESENT_PRODUCT_VIEW = "didPresentProductViewController";
  static constexpr std::string_view DID_DISMISS_PRODUCT_VIEW = "didDismissProductViewController";
  static constexpr std::string_view STANDARD_BANNER_CLOSE_CLICKED =
      "standardBannerCloseButtonClicked";
  static constexpr std::string_view FULLSCREEN_WILL_APPEAR = "fullscreenContentWillAppear";
  static constexpr std::string_view FULLSCREEN_DID_DISAPPEAR = "fullscreenContentDidDisappear";
  static constexpr std::string_view CONTENT_VIEW_FAILED = "contentViewIsFailedToShow";
  static constexpr std::string_view REWARDED_VIDEO_IS_READY = "rewardedVideoIsReady";
  static constexpr std::string_view REWARDED_VIDEO_WILL_APPEAR = "rewardedVideoWillAppear";
  static constexpr std::string_view REWARDED_VIDEO_DID_DISAPPEAR = "rewardedVideoDidDisappear";
  static constexpr std::string_view REWARDED_VIDEO_FAILED = "rewardedVideoIsFailedToShow";
  static constexpr std::string_view SHOULD_SHOW_INTERNAL_CONTENT = "shouldShowInternalContent";
};

}  // namespace pianino::RilManager
