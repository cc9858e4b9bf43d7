/*
 * Ties the window's opening and closing to its video: OnEnable draws a banner and hands its clip
 * to the player, OnDisable stops it, and the download link comes from the same drawn banner.
 */
#include "interstitials/cross_promo/cross_promo_window.h"

#include "engine/platform/platform.h"

namespace pianino {

void CrossPromoWindow::OnEnable() {
  if (crossPromoVideoManager == nullptr) return;
  // The draw comes before the check for a player, so a window without one still has a new banner
  // for its link.
  crossPromoVideoManager->ChangeBanner();
  const BannerInfo* banner = crossPromoVideoManager->CurrentBanner();
  if (videoPlayer == nullptr || banner == nullptr) return;
  // Set even when null, so that the clip of an earlier opening cannot play again.
  videoPlayer->clip = banner->videoClip;
  // A banner whose clip is missing was named when the banners were loaded.
  if (videoPlayer->clip != nullptr) videoPlayer->Play();
}

void CrossPromoWindow::OnDisable() {
  if (videoPlayer != nullptr) videoPlayer->Stop();
}

// A copied window must use its own manager and player, not those of the window it was copied from.
void CrossPromoWindow::RemapReferences(const engine::CopyMap& copies) {
  crossPromoVideoManager = copies.Map(crossPromoVideoManager.get());
  videoPlayer = copies.Map(videoPlayer.get());
}

std::string CrossPromoWindow::CurrentLink() const {
  if (crossPromoVideoManager == nullptr) return {};
  const BannerInfo* banner = crossPromoVideoManager->CurrentBanner();
  if (banner == nullptr) return {};
  const auto& options = crossPromoVideoManager->GetVideoOptions();
  return options != nullptr && options->uRLType == URLType::standard ? banner->url
                                                                     : banner->storeURL;
}

void CrossPromoWindow::DownloadApplication() {
  const std::string link = CurrentLink();
  if (!link.empty()) engine::Platform::OpenLink(link);
}

}  // namespace pianino
