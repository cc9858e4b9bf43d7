/*
 * Reads a JSON list of banners in one pass and keeps its order. An unreadable document or one that
 * is not an array gives an empty vector, an entry that is not an object is skipped, and a banner
 * whose clip is not found stays with a null videoClip, so the result can be shorter than the list.
 */
#include "interstitials/cross_promo/banner_info.h"

#include "engine/platform/log.h"
#include "engine/storage/resources.h"

namespace pianino {

std::vector<BannerInfo> LoadBanners(const std::string& path) {
  engine::Result<nlohmann::json> loaded = engine::Resources::LoadJson(path);
  if (!loaded || !loaded->is_array()) {
    // error() is read just when the load itself failed; a loaded document of another type gets the
    // fixed text.
    engine::Log::Error("cross-promotion banners " + path + ": " +
                       (loaded ? "not a JSON list" : loaded.error().message));
    return {};
  }
  std::vector<BannerInfo> banners;
  for (const nlohmann::json& entry : *loaded) {
    if (!entry.is_object()) {
      engine::Log::Error("cross-promotion banners " + path + ": " + entry.dump() +
                         " is not a banner object");
      continue;
    }
    BannerInfo banner;
    banner.url = entry.value("url", "");
    banner.storeURL = entry.value("storeURL", "");
    const std::string clip = entry.value("videoClip", "");
    if (const auto file = engine::Resources::Locate(clip)) {
      banner.videoClip = engine::VideoClip::FromFile(*file);
    } else {
      engine::Log::Error("cross-promotion banners " + path + ": there is no video clip \"" + clip +
                         "\" among the resources (the build makes the promotion clips)");
    }
    banners.push_back(std::move(banner));
  }
  return banners;
}

}  // namespace pianino
