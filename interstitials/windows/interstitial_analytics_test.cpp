/*
 * Reads the shared analytics words back after raising window events on the hub, and records the
 * events logged by the ad callbacks. The first test takes one component through waking, being
 * copied and being destroyed, where each step builds on the word left by the one before.
 */
#include "interstitials/windows/interstitial_analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analytics_dictionary_extensions.h"
#include "analytics/testing/recorded_analytics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "interstitials/windows/interstitial_window.h"

namespace pianino {
namespace {

using AnalyticsManager::testing::RecordedAnalytics;
using engine::SceneObject;
using ::testing::ElementsAre;
using Words = AnalyticsDictionaryExtensions;

TEST(OfferAnalyticsTest, NamesEachWindowAsItOpensAndOnlyThen) {
  engine::Engine engine;
  SceneObject* holder = SceneObject::Create("OfferAnalytics");
  auto* offers = holder->AddComponent<OfferAnalytics>();
  EXPECT_TRUE(holder->isKeptAcrossScenes());
  InterstitialWindow startOffer("start_offer", nullptr), video("video_ad", nullptr);

  // A word set elsewhere beforehand shows that an opening overwrites it.
  Words::SetAnalyticsWord("name", "reverb");
  InterstitialEventManager::ActivateInterstitialWindow(&startOffer, true);
  EXPECT_EQ(Words::GetAnalyticsWord("name"), "start_offer");
  // The closing names a different window from the open one; with the same id, a wrongly handled
  // closing would go unnoticed.
  InterstitialEventManager::ActivateInterstitialWindow(&video, false);
  EXPECT_EQ(Words::GetAnalyticsWord("name"), "start_offer") << "a closing names nothing";
  InterstitialEventManager::ActivateInterstitialWindow(&video, true);
  EXPECT_EQ(Words::GetAnalyticsWord("name"), "video_ad");

  // A copy of a woken one is inited already: it listens to nothing, and going leaves the
  // original listening.
  SceneObject* copy = engine::Object::Clone(*holder);
  EXPECT_TRUE(copy->GetComponent<OfferAnalytics>()->isInited);
  engine::Object::Destroy(copy);
  // A frame passes so that the destruction has taken effect before the next event.
  engine.Tick();
  // The word was video_ad until now, so its change to start_offer proves that the original still
  // listens after its copy has gone.
  InterstitialEventManager::ActivateInterstitialWindow(&startOffer, true);
  EXPECT_EQ(Words::GetAnalyticsWord("name"), "start_offer");

  engine::Object::Destroy(offers);
  engine.Tick();
  // Again a different window from the last one named, so the unchanged word shows that nobody
  // handled the opening.
  InterstitialEventManager::ActivateInterstitialWindow(&video, true);
  EXPECT_EQ(Words::GetAnalyticsWord("name"), "start_offer") << "a destroyed one listens no more";
}

// The callbacks are called directly, as a scene's bindings would, and their order is checked too.
// The cross button logs no event: its effect is read from the word itself.
TEST(OfferAnalyticsTest, AdCallbacksLogTheirEventsAndTheCrossButtonSetsItsWord) {
  engine::Engine engine;
  // Set up before the callbacks run, so that it is there to record them.
  RecordedAnalytics analytics;
  SceneObject* holder = SceneObject::Create("OfferAnalytics");
  auto* offers = holder->AddComponent<OfferAnalytics>();
  offers->Interstitial_Impression();
  offers->Interstitial_Closed();
  EXPECT_THAT(analytics.Events(), ElementsAre("ads_show_fs", "ads_close_fs"));

  auto* cross = holder->AddComponent<CrossClickedAnalyticsKey>();
  cross->key = "place";
  cross->value = "cross_promo";
  cross->CrossButtonClicked();
  EXPECT_EQ(Words::GetAnalyticsWord("place"), "cross_promo");
}

}  // namespace
}  // namespace pianino
