#pragma once
// The desktop's reachability state from the operating system, never from a request: Linux's
// kernel routing table (/proc/net/route) has a default route that is up, or has not. A default
// route over a mobile-broadband interface (ww*, rmnet*, ppp*) counts as carrier data,
// any other as a local network. Any thread.

#include <string_view>

#include "reachability/network_reachability.h"

namespace pianino::RilNetworkReachability {

NetworkReachability OsNetworkReachability();

// The same reading of a routing table's text, in the kernel's format (a header line, then one
// tab-separated line per route: interface, destination, gateway, flags, ..., mask, ...).
NetworkReachability ReachabilityOfRouteTable(std::string_view table);

}  // namespace pianino::RilNetworkReachability
