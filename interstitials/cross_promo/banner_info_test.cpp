/*
 * Runs LoadBanners over resource roots set up by each test and checks both the banners returned
 * and the errors logged. The first test reads the build's own list with a single clip supplied
 * from a temporary folder; the second writes two small faulty lists.
 */
#include "interstitials/cross_promo/banner_info.h"

#include <gtest/gtest.h>

#include "engine/platform/testing/log_capture.h"
#include "engine/storage/resources.h"
#include "engine/storage/testing/temp_folder.h"
#include "pianino/build_tree.h"

namespace pianino {
namespace {

TEST(BannerInfoTest, TheBuildsBannersLinkToTheProjectsOwnPagesAndFindTheirClips) {
  engine::testing::TempFolder generated;
  // Plain text will do for the clip, since the test compares just the file that the banner points
  // to.
  generated.Write("Promo/songs.mkv", "a clip");
  engine::Resources::SetRoots({generated.path(), build::kAssetResources});
  // The capture has to exist before the load, or the errors counted below would be missed.
  engine::testing::LogCapture log;
  const std::vector<BannerInfo> banners = LoadBanners();
  ASSERT_EQ(banners.size(), 3u);
  for (const BannerInfo& banner : banners) {
    EXPECT_EQ(banner.url.rfind("https://pianino.example/", 0), 0u) << banner.url;
    EXPECT_EQ(banner.storeURL.rfind("https://pianino.example/", 0), 0u) << banner.storeURL;
  }
  ASSERT_NE(banners[0].videoClip, nullptr);
  EXPECT_EQ(banners[0].videoClip->file, generated / "Promo/songs.mkv");
  // The other two clips are not in this tree: each is named in an error and has no video.
  EXPECT_EQ(banners[1].videoClip, nullptr);
  const auto errors = log.Messages(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Promo/chords"), std::string::npos) << errors[0];
}

TEST(BannerInfoTest, AListThatIsNotOneIsAnError) {
  engine::testing::TempFolder resources;
  resources.Write("CrossPromo/Banners.json", R"({"videoClip": "Promo/songs"})");
  resources.Write("CrossPromo/Mixed.json", R"([7, {"url": "https://pianino.example/"}])");
  engine::Resources::SetRoots({resources.path()});
  engine::testing::LogCapture log;
  EXPECT_TRUE(LoadBanners().empty());
  // The 7 is dropped, while the object stays a banner although it names no clip.
  EXPECT_EQ(LoadBanners("CrossPromo/Mixed").size(), 1u);
  EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 3u);  // not a list; 7; no clip
}

}  // namespace
}  // namespace pianino
