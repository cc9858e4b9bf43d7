#pragma once
// What the banner's own close button does: each handler listens to the ad manager from its start
// until it is destroyed. CustomBottomCrossHandler raises a scene event; CrossClickedOffer opens
// an interstitial window (an offer in place of the banner). Main thread only.

#include <functional>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "interstitials/windows/interstitial_window.h"

namespace pianino {

class AbstractBottomCrossHandler : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

 protected:
  virtual void CrossButtonClicked() = 0;

 private:
  engine::EventToken subscription_ = 0;
};

class CustomBottomCrossHandler : public AbstractBottomCrossHandler {
 public:
  std::function<void()> CustomEvent;  // optional

 protected:
  void CrossButtonClicked() override;
};

class CrossClickedOffer : public engine::Component {
 public:
  InterstitialWindow* interstitialWindow = nullptr;  // optional; outlives the component

  void Start() override;
  void OnDestroy() override;

 private:
  void CrossButtonClicked();

  engine::EventToken subscription_ = 0;
};

}  // namespace pianino
