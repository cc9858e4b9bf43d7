/*
 * Compares the manager's state with its own on each update and shifts anchors only when they
 * differ, so the offset is applied once and taken back once. Disabling takes it back too.
 */
#include "interstitials/banners/banner_space.h"

#include "interstitials/ads/manager.h"

namespace pianino {

void BannerSpace::Update() {
  const bool presented = RilManager::Manager::IsStandardBannerPresented();
  if (presented != reserved_) Reserve(presented);
}

void BannerSpace::OnDisable() {
  if (reserved_) Reserve(false);
}

void BannerSpace::Reserve(bool reserve) {
  reserved_ = reserve;
  // Anchors grow upwards: with a share of 0.1, a band at 0.9 to 1 moves to 0.8 to 0.9.
  const float down = reserve ? -bannerShare : bannerShare;
  for (const engine::Ref<engine::UiRect>& band : moved) {
    if (band == nullptr) continue;
    band->anchorMin.y += down;
    band->anchorMax.y += down;
  }
  if (shortened != nullptr) shortened->anchorMax.y += down;
}

}  // namespace pianino
