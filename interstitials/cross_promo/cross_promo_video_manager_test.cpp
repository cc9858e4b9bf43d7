/*
 * Checks that draws repeat with their seed, reach every banner and start the timer, and that an
 * index outside the list gives no banner.
 */
#include "interstitials/cross_promo/cross_promo_video_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace pianino {
namespace {

TEST(CrossPromoVideoManagerTest, DrawsARepeatableRandomBannerAndStartsTheBannerTimer) {
  engine::Engine engine;
  auto* manager = engine::SceneObject::Create("video")->AddComponent<CrossPromoVideoManager>();
  manager->videoOptions = std::make_shared<VideoOptions>(VideoOptions{.timerForNextVideo = 7});
  for (int i = 0; i < 4; ++i) {
    manager->bannersInfo.push_back({nullptr, "https://pianino.example/" + std::to_string(i), ""});
  }
  // Reseeds before its thirty draws, so two calls must give equal sequences.
  auto draw = [&] {
    engine::Random::Seed(9);
    std::vector<int> drawn;
    for (int i = 0; i < 30; ++i) {
      manager->ChangeBanner();
      drawn.push_back(manager->currentBanner);
      EXPECT_EQ(manager->CurrentBanner(), &manager->bannersInfo[manager->currentBanner]);
    }
    return drawn;
  };
  const std::vector<int> first = draw();
  EXPECT_EQ(draw(), first);
  EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2, 3}));
  // Sixty draws still leave 7 seconds, not 420: a new draw does not add to the time left.
  EXPECT_FLOAT_EQ(manager->newBannerTimer.RestOfTime(), 7.0f);

  // Four banners have the indices 0 to 3, so 4 is the first one past the list.
  manager->currentBanner = 4;
  EXPECT_EQ(manager->CurrentBanner(), nullptr);
  manager->bannersInfo.clear();
  manager->ChangeBanner();
  EXPECT_EQ(manager->currentBanner, 0);
  EXPECT_EQ(manager->CurrentBanner(), nullptr);
}

}  // namespace
}  // namespace pianino
