#pragma once
// InterstitialContainer: the registry that finds an interstitial record by its id. The first one
// to wake registers itself as Instance and stays across scenes; a later one stays unregistered.
// Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "interstitials/config/interstitial_data.h"

namespace pianino {

class InterstitialContainer : public engine::Component {
 public:
  std::vector<InterstitialData*> interstitialDatas;

  // The registered container, or null.
  static InterstitialContainer* Instance() { return Instance_.get(); }

  // The first record with this id, or null.
  InterstitialData* operator[](std::string_view id) const;

  void OnWake() override;

 private:
  friend struct WindowsStateReset;
  static inline engine::Ref<InterstitialContainer> Instance_;
};

}  // namespace pianino
