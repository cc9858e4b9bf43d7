#pragma once
// AbstractInterstitialCyclesManager: what the scheduler takes its cycles and start interstitials
// from, on its own scene object. Entry k of either list serves launch slot k.
//
// LocalInterstitialCyclesManager: lists fixed at build time, for an app that reads no document.

#include <vector>

#include "engine/core/component.h"
#include "interstitials/config/interstitial_data.h"

namespace pianino {

class AbstractInterstitialCyclesManager : public engine::Component {
 public:
  virtual std::vector<InterstitialCyclesData> GetInterstitialCycles() = 0;
  virtual std::vector<StartInterstitialData> GetStartInterstitialDatas() = 0;
};

class LocalInterstitialCyclesManager : public AbstractInterstitialCyclesManager {
 public:
  std::vector<InterstitialCyclesData> GetInterstitialCycles() override {
    return interstitialCyclesData;
  }
  std::vector<StartInterstitialData> GetStartInterstitialDatas() override {
    return startInterstitialData;
  }

  std::vector<StartInterstitialData> startInterstitialData;
  std::vector<InterstitialCyclesData> interstitialCyclesData;
};

}  // namespace pianino
