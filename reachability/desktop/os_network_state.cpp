/*
 * Derives the network state from the text of the kernel's routing table, without sending anything.
 * OsNetworkReachability reads the file and passes its text to ReachabilityOfRouteTable, which
 * holds all the rules and so can be tried on made-up tables.
 */
#include "reachability/desktop/os_network_state.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace pianino::RilNetworkReachability {

namespace {

constexpr const char* kRouteTable = "/proc/net/route";
constexpr std::string_view kAnyAddress = "00000000";  // the default route's destination and mask
constexpr unsigned long kRouteUp = 0x1;               // RTF_UP
constexpr std::array<std::string_view, 3> kCarrierInterfaces = {"ww", "rmnet", "ppp"};

bool IsCarrierInterface(std::string_view name) {
  for (std::string_view prefix : kCarrierInterfaces) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

// An empty table, or one with a header alone, gives NoConnection.
NetworkReachability ReachabilityOfRouteTable(std::string_view table) {
  std::istringstream lines{std::string(table)};
  std::string line;
  std::getline(lines, line);  // the header
  NetworkReachability found = NetworkReachability::NoConnection;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string interface, destination, gateway, flags, refCount, use, metric, mask;
    // Extraction splits on any run of whitespace, so doubled tabs do no harm. Columns after the
    // mask are ignored, and a line that ends before it is skipped.
    if (!(fields >> interface >> destination >> gateway >> flags >> refCount >> use >> metric >>
          mask)) {
      continue;
    }
    unsigned long flagBits = 0;
    try {
      // The flags are hexadecimal without a prefix: "0003" has the up bit set, "0002" has not.
      flagBits = std::stoul(flags, nullptr, 16);
    } catch (const std::exception&) {
      continue;
    }
    if (destination != kAnyAddress || mask != kAnyAddress || (flagBits & kRouteUp) == 0) continue;
    // A local network wins over carrier data, as a phone prefers Wi-Fi.
    if (!IsCarrierInterface(interface)) return NetworkReachability::LocalNetwork;
    // Remembered rather than returned, because a later line may still hold a local network's
    // default route.
    found = NetworkReachability::MobileData;
  }
  return found;
}

NetworkReachability OsNetworkReachability() {
  std::ifstream file(kRouteTable);
  // A table that cannot be opened counts as no connection.
  if (!file) return NetworkReachability::NoConnection;
  std::ostringstream table;
  table << file.rdbuf();
  return ReachabilityOfRouteTable(table.str());
}

}  // namespace pianino::RilNetworkReachability
