#pragma once
// The native reachability plugin's side of the channel: the static methods of its class and the
// messages it sends back, shared by the bridge, the plugin and the desktop plugin that serves
// them, so that all spell them alike.

#include <string_view>

namespace pianino {

struct ReachabilityNativeMethods {
  static constexpr std::string_view ACTIVATE = "setDelegateHandler";
  static constexpr std::string_view CHECK_INTERNET_ACCESS = "checkInternetAccess";
  static constexpr std::string_view START_INTERNET_CHECKING = "startInternetChecking";
  static constexpr std::string_view STOP_INTERNET_CHECKING = "stopInternetChecking";
};

struct ReachabilityMessages {
  static constexpr std::string_view CONNECTION_SUCCEEDED = "connectionSucceeded";
  static constexpr std::string_view CONNECTION_NOT_ESTABLISHED = "connectionNotEstablished";
  static constexpr std::string_view CONNECTION_STATE_CHANGED = "connectionStateChanged";
};

}  // namespace pianino
