/*
 * Stores a configuration document, lets a manager read it, then compares the option assets and the
 * number of logged errors with what is expected. Managers get copies of the same starting options,
 * so one case cannot leak into the next through them. Most tests call InitGcc directly and so need
 * no plugin host; the readiness test leaves the call to the callback that OnWake registers.
 */
#include "interstitials/cross_promo/acs_cross_promo_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "interstitials/config/acs_info_manager.h"
#include "pianino/build_tree.h"
#include "startup/oru_resources_manager.h"

namespace pianino {
namespace {

// Options that no case sets to, so that a case shows what it changed.
struct Before {
  VideoOptions video{.timerForNextVideo = 30, .uRLType = URLType::standard};
  // The 15 serves as a marker: a document that is ignored leaves it in place, and it lies above
  // the five seconds allowed for the shipped document.
  TimerOptions timer{.timerPosition = ObjectPosition::top_left, .crossTime = 15};
  CrossOptions cross{.crossPosition = ObjectPosition::top_right, .crossAction = CrossAction::close};
};

class AcsCrossPromoManagerTest : public ::testing::Test {
 protected:
  // The shared assets, which a new manager starts with, come from the build's resources.
  AcsCrossPromoManagerTest() { engine::Resources::SetRoots({build::kAssetResources}); }

  // A manager over fresh copies of `before`, with `settings` as "CrossPromoSettings".
  AcsCrossPromoManager& Manager(const std::string& settings) {
    // `settings` must be a complete JSON object, since it is pasted in as text; the three closing
    // braces end "config", "offers" and the document.
    engine::SettingsStore::SetString(
        "default_storage_config",
        R"({"offers":{"version":"1","config":{"CrossPromoSettings":)" + settings + "}}}");
    auto* manager = engine::SceneObject::Create("acs")->AddComponent<AcsCrossPromoManager>();
    // The copies replace the shared assets that the manager's member initializers picked up, so
    // applying a case changes neither those assets nor `before`.
    manager->videoOptions = std::make_shared<VideoOptions>(before.video);
    manager->timerOptions = std::make_shared<TimerOptions>(before.timer);
    manager->crossOptions = std::make_shared<CrossOptions>(before.cross);
    return *manager;
  }

  engine::Engine engine;
  Before before;
  engine::testing::LogCapture log;
};

TEST_F(AcsCrossPromoManagerTest, AppliesEachOptionInOrderAndABadValueStopsTheRest) {
  struct Case {
    const char* settings;
    VideoOptions video;
    TimerOptions timer;
    CrossOptions cross;
    // True when exactly one error is logged: the first bad value throws past all the remaining
    // options, so a second bad one would not be reported.
    bool error;
  };
  const Before b;
  using P = ObjectPosition;
  // Expected values follow the order in Apply: video, timer, cross, and within each section the
  // order of its setters. For example, "bottom_right" with interval "5" as a string sets the
  // position first, then throws on the interval, so 15 stays and the cross type "offer" is never
  // reached. Numbers are cut toward zero, 7.9 giving 7, while 1e10 and -3e9 fall outside int and
  // count as bad values.
  const Case cases[] = {
      {R"({"timer_options":{"position":"random","interval":5}})",
       b.video,
       {P::random, 5},
       b.cross,
       false},
      {R"({"video_options":{"time_next_video":7.9,"type":"special"}})",
       {7, URLType::special},
       b.timer,
       b.cross,
       false},
      {R"({"cross_options":{"position":"bottom_left","type":"market"}})",
       b.video,
       b.timer,
       {P::bottom_left, CrossAction::market},
       false},
      {R"({"timer_options":{"interval":0}})", b.video, {P::top_left, 0}, b.cross, false},
      // A bad name keeps its option and skips everything after it, in the section and beyond.
      {R"({"timer_options":{"position":"middle","interval":5},"cross_options":{"type":"market"}})",
       b.video, b.timer, b.cross, true},
      {R"({"video_options":{"time_next_video":3,"type":"Special"},"timer_options":{"interval":5}})",
       {3, URLType::standard},
       b.timer,
       b.cross,
       true},
      {R"({"timer_options":{"position":"bottom_right","interval":"5"},"cross_options":{"type":"offer"}})",
       b.video,
       {P::bottom_right, 15},
       b.cross,
       true},
      {R"({"cross_options":{"position":"top_left","type":"open"}})",
       b.video,
       b.timer,
       {P::top_left, CrossAction::close},
       true},
      // Past int a number has no whole value to drop to (the cast was undefined).
      {R"({"timer_options":{"interval":1e10},"cross_options":{"type":"market"}})", b.video, b.timer,
       b.cross, true},
      {R"({"video_options":{"time_next_video":-3e9}})", b.video, b.timer, b.cross, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // The capture keeps the messages of earlier rows, so each row is judged by the increase alone.
    const std::size_t errorsBefore = log.Messages(engine::LogType::Error).size();
    AcsCrossPromoManager& manager = Manager(c.settings);
    manager.InitGcc();
    EXPECT_EQ(manager.videoOptions->timerForNextVideo, c.video.timerForNextVideo);
    EXPECT_EQ(manager.videoOptions->uRLType, c.video.uRLType);
    EXPECT_EQ(manager.timerOptions->timerPosition, c.timer.timerPosition);
    EXPECT_EQ(manager.timerOptions->crossTime, c.timer.crossTime);
    EXPECT_EQ(manager.crossOptions->crossPosition, c.cross.crossPosition);
    EXPECT_EQ(manager.crossOptions->crossAction, c.cross.crossAction);
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), errorsBefore + (c.error ? 1 : 0));
  }
}

TEST_F(AcsCrossPromoManagerTest, AnOptionLeftUnsetIsSkippedAndTheOthersStillApply) {
  AcsCrossPromoManager& manager =
      Manager(R"({"timer_options":{"interval":5},"cross_options":{"type":"market"}})");
  // With no timer asset the whole timer section is skipped, its values not even checked, and Apply
  // goes on to the cross section.
  manager.timerOptions = nullptr;
  manager.InitGcc();
  EXPECT_EQ(manager.crossOptions->crossAction, CrossAction::market);
}

// Covers the ways to find no settings: empty text returns at once, while text that does not parse,
// an array at the top or a missing level makes Child return null. None of these is an error, hence
// the empty log at the end.
TEST_F(AcsCrossPromoManagerTest, ADocumentWithoutTheSettingsChangesNothing) {
  // The last one nests a bad value so deep that dumping it into the message overflowed the stack.
  const std::string deep = R"({"offers":{"config":{"CrossPromoSettings":{"timer_options":{)"
                           R"("interval":)" +
                           std::string(200000, '[') + std::string(200000, ']') + "}}}}}";
  for (const std::string& document :
       {std::string(), std::string("not json"), std::string(R"({"offers":{}})"),
        std::string(R"({"offers":{"config":{}}})"), std::string(R"([1,2])"), deep}) {
    // Only the start of the document goes into the trace, as the deep one is over 400,000
    // characters long.
    SCOPED_TRACE(document.substr(0, 80));
    AcsCrossPromoManager& manager = Manager("{}");
    // Has to follow Manager, which stores a document of its own under the same key.
    engine::SettingsStore::SetString("default_storage_config", document);
    manager.InitGcc();
    EXPECT_EQ(manager.timerOptions->crossTime, 15);
    EXPECT_EQ(manager.videoOptions->timerForNextVideo, 30);
  }
  // Also shows that the deep document is stopped at parsing: had its array reached the interval
  // setter, it would have been logged as not a number.
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
}

TEST_F(AcsCrossPromoManagerTest, AppliesOnceThePluginHostIsReadyAndNotBefore) {
  AcsCrossPromoManager& waiting = Manager(R"({"timer_options":{"interval":5}})");
  engine.Tick();
  EXPECT_EQ(waiting.timerOptions->crossTime, 15) << "the host is not ready yet";
  AcsCrossPromoManager& gone = Manager(R"({"timer_options":{"interval":5}})");
  engine.Tick();
  // Destroyed while its callback is still registered. The callback holds a Ref and tests it before
  // calling InitGcc, so the ready event below must pass over this manager without touching it.
  engine::Object::Destroy(&gone.sceneObject());
  engine.Tick();
  OruResourcesManager::EndInit().Invoke();  // the host becomes ready
  // The document is read when the host becomes ready, not at wake, and goes into the copies
  // assigned after the component was added.
  EXPECT_EQ(waiting.timerOptions->crossTime, 5);
}

// A player kept waiting long for the cross of an advertisement of our own leaves the app.
TEST_F(AcsCrossPromoManagerTest, TheShippedDocumentShowsTheCrossWithinFiveSeconds) {
  AcsCrossPromoManager& manager = Manager("{}");
  std::ifstream file(std::filesystem::path(build::kAppData) /
                     AcsInfoManager::DEFAULT_STORAGE_CONFIG_FILE);
  std::ostringstream shipped;
  shipped << file.rdbuf();
  engine::SettingsStore::SetString("default_storage_config", shipped.str());
  manager.InitGcc();
  // An unreadable file fails here too: its text would be empty, Apply would return early and the
  // interval would still be 15.
  EXPECT_LE(manager.timerOptions->crossTime, 5);
  EXPECT_GT(manager.timerOptions->crossTime, 0) << "a countdown still";
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
}

}  // namespace
}  // namespace pianino
