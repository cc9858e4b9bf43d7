#pragma once
// InterstitialAssets: owns the windows that interstitial records and buttons point at, for as
// long as the object that holds it lives; the app keeps that object for its whole run. Main
// thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "interstitials/windows/interstitial_window.h"

namespace pianino {

class InterstitialAssets : public engine::Component {
 public:
  InterstitialAssets() = default;
  // Assets are one of a kind; their holder is never copied.
  InterstitialAssets(const InterstitialAssets&) = delete;

  InterstitialWindow* AddWindow(std::string id, engine::SceneObject& windowTemplate);

 private:
  std::vector<std::unique_ptr<InterstitialWindow>> windows_;
};

}  // namespace pianino
