/*
 * Checks that one button view writes a word and another logs an event on a click, and that both
 * stop once destroyed although their buttons live on. Views are built on inactive objects, given
 * their fields and then activated; clicks are made by invoking onClick directly, and the results
 * are read from the words store and the fake plugin.
 */
#include "analytics/analytics_views.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analytics_dictionary_extensions.h"
#include "analytics/testing/recorded_analytics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace pianino {
namespace {

using AnalyticsManager::testing::RecordedAnalytics;
using engine::SceneObject;
using ::testing::ElementsAre;
using Words = AnalyticsDictionaryExtensions;

// A button whose view is added while its object is inactive, so that the fields are set when
// the view wakes.
template <typename View>
View* OnAButton(const std::string& name) {
  SceneObject* object = SceneObject::Create(name);
  object->SetActiveOwn(false);
  // The button goes on before the view, because a view that finds none binds nothing.
  engine::Button::On(*object);
  return object->AddComponent<View>();
}

void Click(engine::Component* view) {
  view->GetComponent<engine::Button>()->onClick.Invoke();
}

TEST(AnalyticsViewsTest, ClicksSetTheWordOrLogTheEventUntilTheViewIsGone) {
  engine::Engine engine;
  RecordedAnalytics analytics;
  auto* setter = OnAButton<ButtonSetAnalyticsKey>("songs_tab");
  setter->key = "panel";
  setter->value = "songs";
  auto* logger = OnAButton<AnalyticsLogEventSend>("help_button");
  logger->value = "help.open";
  setter->sceneObject().SetActiveOwn(true);
  logger->sceneObject().SetActiveOwn(true);

  Words::SetAnalyticsWord("panel", "chords");
  Click(setter);
  Click(logger);
  EXPECT_EQ(Words::GetAnalyticsWord("panel"), "songs");
  EXPECT_THAT(analytics.Events(), ElementsAre("help.open"));

  // Puts back a different word, so a binding that outlived its view would show up as "songs".
  Words::SetAnalyticsWord("panel", "chords");
  // Fetched while the views still exist; only the components are destroyed below, so the buttons
  // can still be clicked.
  engine::Button* setterButton = setter->GetComponent<engine::Button>();
  engine::Button* loggerButton = logger->GetComponent<engine::Button>();
  engine::Object::Destroy(setter);
  engine::Object::Destroy(logger);
  engine.Tick();
  setterButton->onClick.Invoke();
  loggerButton->onClick.Invoke();
  EXPECT_EQ(Words::GetAnalyticsWord("panel"), "chords");
  EXPECT_THAT(analytics.Events(), ElementsAre("help.open"));
}

TEST(AnalyticsViewsTest, AViewOnAnObjectWithoutAButtonBindsNothing) {
  engine::Engine engine;
  SceneObject* plain = SceneObject::Create("plain");
  plain->AddComponent<ButtonSetAnalyticsKey>();
  engine.Tick();
  // The view must not add a button of its own either.
  EXPECT_EQ(plain->GetComponent<engine::Button>(), nullptr);
}

}  // namespace
}  // namespace pianino
