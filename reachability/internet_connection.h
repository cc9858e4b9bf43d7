#pragma once
// InternetConnection: the probe. It loads the connection-check page and calls back with whether
// an answer came at all: only a network error reads as not connected, an HTTP error status still
// means the network is there. Its single component sits on the object "InternetAccessibility",
// made on first use and kept across scenes. Main thread only.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pianino::RilNetworkReachability {

class InternetConnection : public engine::Component {
 public:
  static constexpr std::string_view OBJECT_NAME = "InternetAccessibility";

  const std::string url;  // the build's connection-check page

  InternetConnection();

  static InternetConnection& GetChecking();

  // Loads the page (no time-out of its own) and then calls `result_action`, if any.
  void CheckInternetConnection(std::function<void(bool)> result_action);
  bool lastResult() const { return lastResult_; }

 private:
  engine::Routine Probe(std::function<void(bool)> result_action);

  friend struct ReachabilityStateReset;
  static inline engine::Ref<InternetConnection> controlInternetAccessibility;
  bool lastResult_ = false;
};

}  // namespace pianino::RilNetworkReachability
