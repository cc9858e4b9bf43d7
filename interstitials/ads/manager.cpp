/*
 * Connects the native advertising plugin with the app's events and runs the standard banner's
 * request. An incoming message is posted to the main thread, looked up by name in a fixed table,
 * logged in debug mode and raised as the event of its row. The banner code listens to two of those
 * events itself: content readiness leads to an analytics event, and banner readiness leads to the
 * presentation. Its state is static, so one request at a time exists for the whole program, and it
 * lasts from ShowStandardBanner to DismissStandardBanner.
 */
#include "interstitials/ads/manager.h"

#include <array>
#include <functional>

#include "analytics/event_manager.h"
#include "engine/core/main_thread.h"
#include "engine/storage/settings_store.h"
#include "interstitials/ads/ad_native_methods.h"
#include "interstitials/ads/native_bridge.h"
#include "startup/gcc_configs_handler.h"
#include "startup/plugin_instance.h"

namespace pianino::RilManager {

namespace {

struct Message {
  std::string_view name;
  std::string_view line;  // in debug mode; followed by the data when the event carries it
  bool carriesData;
  std::function<void(const std::string& data)> raise;
};

// The event is captured by reference, which is sound for Manager's static events but would dangle
// for a local one.
TextEvent::Callback Raising(TextEvent& event) {
  return [&event](const std::string& data) { event.Invoke(data); };
}
// Gives an event without data the same callback type, so that both kinds fit in one table; the
// message's data is dropped.
TextEvent::Callback Raising(EmptyEvent& event) {
  return [&event](const std::string&) { event.Invoke(); };
}

// The size must equal the number of rows. A missing row would leave an entry with an empty name
// and an empty function, and a message named "" would then match it and make the call throw.
const std::array<Message, 13>& Messages() {
  using M = AdMessages;
  static const std::array<Message, 13> messages{{
      {M::FULLSCREEN_WILL_APPEAR, "Fullscreen content appeared: ", true,
       Raising(Manager::FullscreenContentWillAppear)},
      {M::FULLSCREEN_DID_DISAPPEAR, "Fullscreen content closed: ", true,
       Raising(Manager::FullscreenContentDidDisappear)},
      {M::CONTENT_VIEW_FAILED, "Content view is failed to show: ", true,
       Raising(Manager::ContentViewIsFailedToShow)},
      {M::CONTENT_IS_READY, "Content ready to be displayed: ", true,
       Raising(Manager::ContentIsReady)},
      {M::SHOULD_SHOW_INTERNAL_CONTENT, "Show internal content: ", true,
       Raising(Manager::ShouldShowInternalContent)},
      {M::REWARDED_VIDEO_DID_DISAPPEAR, "Rewarded video closed: ", true,
       Raising(Manager::RewardedVideoDidDisappear)},
      {M::REWARDED_VIDEO_FAILED, "Rewarded video is failed to show: ", true,
       Raising(Manager::RewardedVideoIsFailedToShow)},
      {M::REWARDED_VIDEO_IS_READY, "Rewarded video is ready to show", false,
       Raising(Manager::RewardedVideoIsReady)},
      {M::REWARDED_VIDEO_WILL_APPEAR, "Rewarded video appeared", false,
       Raising(Manager::RewardedVideoWillAppear)},
      {M::STANDARD_BANNER_IS_READY, "Standard banner ready to be displayed", false,
       Raising(Manager::StandardBannerIsReady)},
      {M::STANDARD_BANNER_CLOSE_CLICKED, "Close button pressed on standard banner", false,
       Raising(Manager::StandardBannerCloseButtonClicked)},
      {M::DID_PRESENT_PRODUCT_VIEW, "Opening a store window inside an application", false,
       Raising(Manager::DidPresentProductViewController)},
      {M::DID_DISMISS_PRODUCT_VIEW, "Closing the store window inside the application", false,
       Raising(Manager::DidDismissProductViewController)},
  }};
  return messages;
}

}  // namespace

const pianino::RilLogger& Manager::rilLogger() {
  static const pianino::RilLogger logger = pianino::RilLogger::GetInstance("RilManager: ");
  return logger;
}

void Manager::LoadPlugin() {
  // A manager that fails to claim the instance stops here, before it renames its object or reaches
  // the bridge.
  if (!ClaimPluginInstance(Instance_, *this)) return;
  GCCconfigsHandler::isInitPlugin(&Manager::EnableDebugMode);
  // The rename comes before the name is read back, so the bridge is given "RilManager" and not the
  // object's earlier name.
  sceneObject().SetName(std::string(RILMANAGER));
  currentObjectName_ = sceneObject().name();
  NativeBridge::Activate(currentObjectName_, std::string(HANDLER_NAME));
  NativeBridge::SetInternalContent(std::string(INTERNAL_CONTENT_NAME), std::string(HANDLER_NAME));
}

void Manager::EnableDebugMode() {
  // Without a stored configuration the switch keeps its present value, initially false, and that
  // value is still passed to the bridge.
  if (engine::SettingsStore::HasKey(std::string(DEFAULT_STORAGE_CONFIG))) {
    DebugMode_ = GCCconfigsHandler::ReadSwitch({PROVIDER, CONFIG, DEBUG_MODE, RILMANAGER});
  }
  NativeBridge::SetDebugMode(DebugMode_);
}

void Manager::onManagerHandler(const std::string& eventName, const std::string& messageData) {
  // The native side calls on a thread of its own; the subscribers (windows, the scheduler)
  // live on the main thread.
  engine::MainThread::Post([eventName, messageData] { HandleMessage(eventName, messageData); });
}

void Manager::HandleMessage(const std::string& eventName, const std::string& messageData) {
  for (const Message& message : Messages()) {
    if (message.name != eventName) continue;
    if (DebugMode_) {
      rilLogger().Log(std::string(message.line) + (message.carriesData ? messageData : ""));
    }
    message.raise(messageData);
    return;
  }
}

void Manager::ShowStandardBanner(const std::string& standardBanner, const std::string& parameters) {
  // Stored before the check below, so a refused request still changes what is presented. After
  // ("a", "") and then ("a", "second"), the banner is presented with "second".
  eventStandardBanner_ = standardBanner;
  bannerParameters_ = parameters;
  if (subscription_) {
    rilLogger().Log("Standard banner is already displayed");
    return;
  }
  // Content that is ready gets its analytics event at once; otherwise ContentReady logs it when a
  // fitting message comes.
  if (IsContentReadyForEventWithName(standardBanner, "")) {
    AnalyticsManager::EventManager::LogEvent(standardBanner);
  } else {
    contentReady_ = ContentIsReady.Add(&Manager::ContentReady);
  }
  // Subscribing after the event is logged misses no native message, since onManagerHandler only
  // posts it for later.
  standardBannerReady_ = StandardBannerIsReady.Add(&Manager::StandardBannerReady);
  subscription_ = true;
}

void Manager::ContentReady(const std::string& messageData) {
  // Data that begins with the event's name does not announce the banner's content.
  const std::size_t at = messageData.find(eventStandardBanner_);
  // For the event "a", the data "xa" has it at 1 and goes on, while "ab" has it at 0 and "other"
  // lacks it, so both are ignored. An empty event name is found at 0 and never passes.
  if (at == std::string::npos || at == 0) return;
  AnalyticsManager::EventManager::LogEvent(eventStandardBanner_);
  // Unsubscribing here keeps later content messages from logging the event again for the same
  // request.
  ContentIsReady.Remove(contentReady_);
}

// Stays subscribed after presenting, so each further readiness during the request presents the
// banner again with the parameters stored by then.
void Manager::StandardBannerReady() {
  if (!subscription_) return;
  NativeBridge::PresentStandardBannerWithParameters(bannerParameters_);
  presented_ = true;
}

void Manager::DismissStandardBanner() {
  if (presented_) {
    NativeBridge::DismissStandardBanner();
    presented_ = false;
  } else {
    rilLogger().Log("There was no display of the standard banner");
  }
  // Kept apart from the check above, because a request can be ended before its banner was ever
  // presented.
  if (subscription_) {
    StandardBannerIsReady.Remove(standardBannerReady_);
    ContentIsReady.Remove(contentReady_);
    subscription_ = false;
  }
}

bool Manager::IsContentReadyForEventWithName(const std::string& eventName,
                                             const std::string& eventParameters) {
  return NativeBridge::IsContentReadyForEventWithName(eventName, eventParameters);
}

bool Manager::IsRewardedVideoReadyToShow() {
  return NativeBridge::IsRewardedVideoReadyToShow();
}

void Manager::SetAdStatus(const std::string& activityValue) {
  NativeBridge::SetAdStatus(activityValue);
}

std::string Manager::GetAdStatus() {
  return NativeBridge::GetAdStatus();
}

void Manager::CloseInternalContent() {
  NativeBridge::CloseInternalContent();
}

}  // namespace pianino::RilManager
