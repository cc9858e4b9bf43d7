/*
 * Feeds small routing tables to ReachabilityOfRouteTable and compares the state it reads from
 * them, so the results do not depend on the machine's own network.
 */
#include "reachability/desktop/os_network_state.h"

#include <gtest/gtest.h>

namespace pianino::RilNetworkReachability {
namespace {

// The reader discards the first line unseen, so each table must start with this one or its first
// route would be lost.
constexpr const char* kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(OsNetworkStateTest, OnlyADefaultRouteThatIsUpMakesTheNetworkReachable) {
  using R = NetworkReachability;
  // The cases vary one condition at a time: destination, mask, the up bit in the flags, and the
  // interface name. In the case with two default routes the mobile one comes first, which shows
  // that the reader goes on looking after finding it.
  const struct {
    const char* name;
    const char* routes;
    R expected;
  } cases[] = {
      {"no routes", "", R::NoConnection},
      {"local network only", "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
       R::NoConnection},
      {"default route over Ethernet",
       "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", R::LocalNetwork},
      {"default route down", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
       R::NoConnection},
      {"default route over mobile broadband",
       "wwan0\t00000000\t0A00000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", R::MobileData},
      {"Wi-Fi wins over mobile data",
       "ppp0\t00000000\t0A00000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
       "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
       R::LocalNetwork},
      {"a destination of 0 with a narrower mask is no default route",
       "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n", R::NoConnection},
      {"a broken line is skipped", "eth0\t00000000\tgarbage\n", R::NoConnection},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReachabilityOfRouteTable(std::string(kHeader) + c.routes), c.expected);
  }
}

}  // namespace
}  // namespace pianino::RilNetworkReachability
