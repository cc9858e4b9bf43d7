#pragma once
// Internet: the reachability plugin, in front of the native reachability plugin. The plugin host
// puts it on an object that it renames "RilNetworkReachability". Its static operations forward to
// the reachability bridge in force; the native plugin's three messages come back through
// onRilNetworkReachabilityHandler and are raised as the events below on the thread that
// delivered them: a subscriber that touches the user interface passes the work to the main
// thread itself (engine::MainThread::Post).
//
// Everything but onRilNetworkReachabilityHandler and the events is main thread only.

#include <atomic>
#include <string>
#include <string_view>

#include "engine/base/seeded_event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ril_logger.h"

namespace pianino::RilNetworkReachability {

class Internet : public engine::Component {
 public:
  // Where the debug switch sits in the remote configuration, and the names handed to the bridge.
  static constexpr std::string_view DEFAULT_STORAGE_CONFIG = "default_storage_config";
  static constexpr std::string_view PROVIDER = "kelvo_behaviour";
  static constexpr std::string_view CONFIG = "config";
  static constexpr std::string_view DEBUG_MODE = "debug_mode";
  static constexpr std::string_view RILNETWORKREACHABILITY = "RilNetworkReachability";
  static constexpr std::string_view HANDLER_NAME = "onInternetHandler";

  static void CheckInternetAccess();
  static void CheckInternetAccess(const std::string& url);
  // `timeInterval` in seconds between checks.
  static void StartInternetChecking(const std::string& url, int timeInterval);
  static void StopInternetChecking();

  // Any thread: every native message enters here and is handled on the calling thread: logged in
  // debug mode, then raised as its event; a name not in the table is ignored.
  static void onRilNetworkReachabilityHandler(const std::string& eventName,
                                              const std::string& messageData);

  // Reads the debug switch from the remote configuration and passes it to the bridge.
  static void EnableDebugMode();

  static bool DebugMode() { return DebugMode_; }
  static Internet* Instance() { return Instance_.get(); }
  static const std::string& currentObjectName() { return currentObjectName_; }
  // Shared with the reachability bridges; any thread.
  static const pianino::RilLogger& rilLogger();

  // Raised on the thread of the native message.
  static inline engine::SeededEvent<> ConnectionSucceeded;
  static inline engine::SeededEvent<const std::string&> ConnectionNotEstablished;
  static inline engine::SeededEvent<const std::string&> ConnectionStateChanged;

  void OnWake() override { LoadPlugin(); }

 private:
  void LoadPlugin();

  // Written on the main thread, read by the native side's thread with each message.
  friend struct ReachabilityStateReset;
  static inline std::atomic<bool> DebugMode_ = false;
  static inline engine::Ref<Internet> Instance_;
  static inline std::string currentObjectName_;
};

// Makes the reachability plugin a plugin of the host, under its key "Internet". Call once at
// start, before the first scene loads.
void RegisterInternetPlugin();

}  // namespace pianino::RilNetworkReachability
