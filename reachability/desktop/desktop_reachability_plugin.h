#pragma once
// DesktopReachabilityPlugin: the native reachability plugin of the desktop build, registered on
// the channel under the reachability bridge's class name. Its checks run on a thread of its own,
// and its messages come from that thread, as a real plugin's do:
// - "checkInternetAccess" without an address asks the operating system's network state (see
//   os_network_state.h); with an address it loads that page (a status below 400 succeeds);
// - "startInternetChecking" checks the address at once and then every `timeInterval` seconds
//   (at least one) until "stopInternetChecking" or another start;
// - each check sends "connectionSucceeded", or "connectionNotEstablished" with the reason, and,
//   when the result differs from the one before (or is the first), "connectionStateChanged" with
//   CONNECTED or NOT_CONNECTED.

#include <string_view>

namespace pianino::RilNetworkReachability {

class DesktopReachabilityPlugin {
 public:
  static constexpr std::string_view CONNECTED = "Connected";
  static constexpr std::string_view NOT_CONNECTED = "NotConnected";
  static constexpr int kPageTimeoutSeconds = 10;

  // Main thread, before the reachability plugin starts. A later call replaces the plugin and
  // stops the earlier one's thread.
  static void Register();
};

}  // namespace pianino::RilNetworkReachability
