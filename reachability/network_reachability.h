#pragma once

namespace pianino::RilNetworkReachability {

// How the platform says the network can be reached, if at all.
enum class NetworkReachability {
  NoConnection,
  MobileData,
  LocalNetwork,
};

}  // namespace pianino::RilNetworkReachability
