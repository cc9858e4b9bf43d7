#pragma once
// Manager: the ad manager plugin, in front of the native advertising plugin. The plugin host puts
// it on an object that it renames "RilManager". Its static operations forward to the ad bridge
// in force; the native plugin's messages come back through onManagerHandler and are raised as
// the events below, on the main thread. It also runs the standard banner's protocol: a request
// stands until it is dismissed, and the banner is presented once its content and the banner
// itself are ready.
//
// Everything but onManagerHandler is main thread only.

#include <string>
#include <string_view>

#include "engine/base/seeded_event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ril_logger.h"

namespace pianino::RilManager {

using TextEvent = engine::SeededEvent<const std::string&>;
using EmptyEvent = engine::SeededEvent<>;

class Manager : public engine::Component {
 public:
  // Where the debug switch sits in the remote configuration, and the names handed to the bridge.
  static constexpr std::string_view DEFAULT_STORAGE_CONFIG = "default_storage_config";
  static constexpr std::string_view PROVIDER = "kelvo_behaviour";
  static constexpr std::string_view CONFIG = "config";
  static constexpr std::string_view DEBUG_MODE = "debug_mode";
  static constexpr std::string_view RILMANAGER = "RilManager";
  static constexpr std::string_view HANDLER_NAME = "onManagerHandler";
  static constexpr std::string_view INTERNAL_CONTENT_NAME = "RilManagerInternalFS";

  // The standard banner for the analytics event `standardBanner`; refused (with a log line) while
  // a request stands, though its event name and parameters still replace the stored ones.
  static void ShowStandardBanner(const std::string& standardBanner, const std::string& parameters);
  // Takes the banner away if it is shown (else says so in the log) and ends the request.
  static void DismissStandardBanner();
  static bool IsContentReadyForEventWithName(const std::string& eventName,
                                             const std::string& eventParameters);
  static bool IsRewardedVideoReadyToShow();
  static void SetAdStatus(const std::string& activityValue);
  static std::string GetAdStatus();
  // The app's own full-screen content, opened for "shouldShowInternalContent", has closed.
  static void CloseInternalContent();

  // Any thread: every native message enters here. It is handled on the main thread in the next
  // frame, in the order the messages came: logged in debug mode, then raised as its event; a
  // name not in the table is ignored.
  static void onManagerHandler(const std::string& eventName, const std::string& messageData);

  // Reads the debug switch from the remote configuration and passes it to the bridge.
  static void EnableDebugMode();

  static bool DebugMode() { return DebugMode_; }
  // The standard banner has been handed to the native plugin for display and not dismissed.
  static bool IsStandardBannerPresented() { return presented_; }
  static Manager* Instance() { return Instance_.get(); }
  static const std::string& currentObjectName() { return currentObjectName_; }
  // Shared with the ad bridges.
  static const pianino::RilLogger& rilLogger();

  static inline TextEvent ContentIsReady;
  static inline EmptyEvent StandardBannerIsReady;
  static inline EmptyEvent DidPresentProductViewController;
  static inline EmptyEvent DidDismissProductViewController;
  static inline EmptyEvent StandardBannerCloseButtonClicked;
  static inline TextEvent FullscreenContentWillAppear;
  static inline TextEvent FullscreenContentDidDisappear;
  static inline TextEvent ContentViewIsFailedToShow;
  static inline EmptyEvent RewardedVideoIsReady;
  static inline EmptyEvent RewardedVideoWillAppear;
  static inline TextEvent RewardedVideoDidDisappear;
  static inline TextEvent RewardedVideoIsFailedToShow;
  static inline TextEvent ShouldShowInternalContent;

  void OnWake() override { LoadPlugin(); }

 private:
  void LoadPlugin();
  static void HandleMessage(const std::string& eventName, const std::string& messageData);
  static void ContentReady(const std::string& messageData);
  static void StandardBannerReady();

  friend struct AdsStateReset;
  static inline bool DebugMode_ = false;
  static inline engine::Ref<Manager> Instance_;
  static inline std::string currentObjectName_;

  // The standard banner's request.
  static inline std::string eventStandardBanner_;
  static inline std::string bannerParameters_;
  static inline bool subscription_ = false;  // a request stands
  static inline bool presented_ = false;     // handed to the native plugin for display
  static inline engine::EventToken contentReady_ = 0;
  static inline engine::EventToken standardBannerReady_ = 0;
};

}  // namespace pianino::RilManager
