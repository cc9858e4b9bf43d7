/*
 * Tests the no-connection alert mostly through the static events that callers raise. The fixture
 * puts the view on one object and its window on a child, and shown() reads the window's own active
 * flag. TickUntil runs frames until the engine's clock reaches a given moment, so the timed checks
 * follow the same clock as the waits.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "interstitials/notifications/alert_view.h"

namespace pianino {
namespace {

class AlertViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject* object = engine::SceneObject::Create("AlertView");
    window = engine::SceneObject::Create("WindowNoConnection", &object->node());
    window->SetActiveOwn(false);
    alert = object->AddComponent<AlertView>();
    // Set after the view has woken, which works because OnWake does not use the window.
    alert->WindowNoConnection = window;
  }
  // Frames until `seconds` of real time have passed since the engine started.
  void TickUntil(double seconds) {
    while (engine::Time::realTimeAsDouble() < seconds) engine.Tick();
  }
  bool shown() const { return window->activeOwn(); }

  engine::Engine engine;
  engine::SceneObject* window = nullptr;
  AlertView* alert = nullptr;
};

TEST_F(AlertViewTest, ASecondShowOneSecondLaterKeepsTheAlertForTwoSecondsAfterIt) {
  engine.Tick();
  const double first = engine::Time::realTimeAsDouble();
  Notification::ShowNotification.Invoke(NotificationType::NoInternet);
  EXPECT_TRUE(shown());
  TickUntil(first + 1.0);
  // Read from the clock again, since the last frame may have ended a little past first + 1.0.
  const double second = engine::Time::realTimeAsDouble();
  Notification::ShowNotification.Invoke(NotificationType::NoInternet);

  // Past the first show's two seconds, still up; gone once the second's have passed.
  TickUntil(first + 2.5);
  EXPECT_TRUE(shown());
  // The second show came at about first + 1.0, so the alert should close near first + 3.0; the
  // checks stand a tenth of a second on either side.
  TickUntil(second + 1.9);
  EXPECT_TRUE(shown());
  TickUntil(second + 2.1);
  EXPECT_FALSE(shown());
}

TEST_F(AlertViewTest, HideTakesTheAlertAwayAtOnceAndALateCloseDoesNotComeBack) {
  Notification::ShowNotification.Invoke(NotificationType::NoInternet);
  engine.Tick();
  Notification::HideNotification.Invoke(NotificationType::NoInternet);
  // Checked with no frame in between, so the window must go within the event itself.
  EXPECT_FALSE(shown());
  Notification::ShowNotification.Invoke(NotificationType::NoInternet);
  // One second is within the two-second wait of the second show, so the alert must still be up.
  TickUntil(1.0);
  EXPECT_TRUE(shown());
}

TEST_F(AlertViewTest, ATypeWithNoViewDoesNothing) {
  engine.Tick();
  Notification::ShowNotification.Invoke(NotificationType::Load);
  engine.Tick();
  EXPECT_FALSE(shown());
  Notification::ShowNotification.Invoke(NotificationType::NoInternet);
  // Raised while the alert is up, so a view that ignored the type would close it and fail the
  // check below.
  Notification::HideNotification.Invoke(NotificationType::Load);
  EXPECT_TRUE(shown());
}

TEST_F(AlertViewTest, OneAlertSurvivesSceneSwitchesAndASecondRemovesItself) {
  engine::SceneObject* second = engine::SceneObject::Create("AlertView again");
  second->AddComponent<AlertView>();
  // The frame lets the second object's destruction finish before it is looked for by name.
  engine.Tick();
  EXPECT_EQ(AlertView::instance(), alert);
  EXPECT_EQ(engine::SceneObject::Find("AlertView again"), nullptr);

  engine::Scenes::Register(7, "Other", [] {});
  engine::Scenes::Switch(7);
  engine.Tick();
  engine.Tick();
  ASSERT_EQ(AlertView::instance(), alert);
  // Raised after the switch, this needs the view to be listening still and its window, a child of
  // the kept object, to have survived with it.
  AlertView::callAlertView();
  EXPECT_TRUE(shown());
}

TEST_F(AlertViewTest, AViewNoLongerListensOnceDestroyed) {
  engine::Object::Destroy(&alert->sceneObject());
  engine.Tick();
  EXPECT_EQ(Notification::ShowNotification.Count(), 1u);  // the seed alone
  // With the view gone, this would reach a destroyed object if its handler were still registered.
  Notification::ShowNotification.Invoke(NotificationType::NoInternet);
}

}  // namespace
}  // namespace pianino
