// A page has no routing table: the browser's own online state stands for it (a browser that is
// online is on some network; it does not say which kind, so it counts as a local network).

#include <emscripten.h>

#include "reachability/desktop/os_network_state.h"

namespace pianino::RilNetworkReachability {

NetworkReachability OsNetworkReachability() {
  const bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
  return online ? NetworkReachability::LocalNetwork : NetworkReachability::NoConnection;
}

}  // namespace pianino::RilNetworkReachability
