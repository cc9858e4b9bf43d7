/*
 * Checks the option assets first against the resources of the build and then against files written
 * with mistakes in them. Asset() reads its file once per process, so each test sets the resource
 * roots and starts its log capture before its first Asset() call.
 */
#include "interstitials/cross_promo/option_assets.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/resources.h"
#include "engine/storage/testing/temp_folder.h"
#include "interstitials/cross_promo/acs_cross_promo_manager.h"
#include "pianino/build_tree.h"

namespace pianino {
namespace {

TEST(OptionAssetsTest, TheBuildsAssetsAreLoadedOnceAndSharedByTheManager) {
  engine::Resources::SetRoots({build::kAssetResources});
  engine::testing::LogCapture log;
  EXPECT_EQ(TimerOptions::Asset()->crossTime, 15);
  EXPECT_EQ(TimerOptions::Asset()->timerPosition, ObjectPosition::top_left);
  EXPECT_EQ(CrossOptions::Asset()->crossPosition, ObjectPosition::top_right);
  EXPECT_EQ(CrossOptions::Asset()->crossAction, CrossAction::close);
  // This value shows that the file was really read, since the struct's own default is 0; the other
  // values expected here equal their defaults.
  EXPECT_EQ(VideoOptions::Asset()->timerForNextVideo, 10);
  EXPECT_EQ(PositionOptions::Asset()->objectPosition, ObjectPosition::top_left);
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());

  engine::Engine engine;
  auto* manager = engine::SceneObject::Create("acs")->AddComponent<AcsCrossPromoManager>();
  // The shared pointers themselves are compared, so a manager holding an equal copy would fail.
  EXPECT_EQ(manager->timerOptions, TimerOptions::Asset());
  EXPECT_EQ(manager->videoOptions, VideoOptions::Asset());
  EXPECT_EQ(manager->crossOptions, CrossOptions::Asset());
}

TEST(OptionAssetsTest, AFieldOfTheWrongKindIsAnErrorAndKeepsItsDefault) {
  engine::testing::TempFolder resources;
  // "corner" is a string but no ObjectPosition name, while crossTime beside it is good and must
  // still be taken.
  resources.Write("CrossPromo/TimerOptions.json", R"({"timerPosition": "corner", "crossTime": 6})");
  resources.Write("CrossPromo/VideoOptions.json", R"({"timerForNextVideo": 2.5})");
  engine::Resources::SetRoots({resources.path()});
  engine::testing::LogCapture log;
  EXPECT_EQ(TimerOptions::Asset()->timerPosition, ObjectPosition::top_left);
  EXPECT_EQ(TimerOptions::Asset()->crossTime, 6);
  EXPECT_EQ(VideoOptions::Asset()->timerForNextVideo, 0);
  EXPECT_EQ(CrossOptions::Asset()->crossAction, CrossAction::close);  // no file at all
  const auto errors = log.Messages(engine::LogType::Error);
  // One error each for the unknown name, the fraction and the missing file, in the order of the
  // first Asset() calls. The second TimerOptions::Asset() call reads nothing and logs nothing, and
  // the absent uRLType is no error.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("timerPosition is \"corner\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("timerForNextVideo is 2.5"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("CrossPromo/CrossOptions"), std::string::npos) << errors[2];
}

}  // namespace
}  // namespace pianino
