#pragma once

namespace pianino::RilNetworkReachability {

// How the platform says the network can be reached, if at all.
enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

}  // namespace pianino::RilNetworkReachability
