#pragma once
// BannerInfo: one video banner of the cross-promotion, and the build's list of them, the JSON
// resource "CrossPromo/Banners": [{"videoClip": "Promo/songs", "url": ..., "storeURL": ...}].
// A clip names a resource (the promotion clips are built into "Promo/", tools/promo); the links
// are the project's own pages. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/video/video_clip.h"

namespace pianino {

struct BannerInfo {
  std::shared_ptr<engine::VideoClip> videoClip;  // none when its resource is missing
  std::string url;                               // opened for URLType::standard
  std::string storeURL;  // opened for URLType::special, or when there are no video options
};

// The banners of the list at `path`, in its order. A list that cannot be read, and a banner
// whose clip is missing, are logged as errors; such a banner stays, without its video.
std::vector<BannerInfo> LoadBanners(const std::string& path = "CrossPromo/Banners");

}  // namespace pianino
