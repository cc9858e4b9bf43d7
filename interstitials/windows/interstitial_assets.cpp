/*
 * Each window is allocated on its own, so the pointer handed back stays valid when the list grows
 * and moves its elements.
 */
#include "interstitials/windows/interstitial_assets.h"

namespace pianino {

InterstitialWindow* InterstitialAssets::AddWindow(std::string id,
                                                  engine::SceneObject& windowTemplate) {
  return windows_.emplace_back(std::make_unique<InterstitialWindow>(std::move(id), &windowTemplate))
      .get();
}

}  // namespace pianino
