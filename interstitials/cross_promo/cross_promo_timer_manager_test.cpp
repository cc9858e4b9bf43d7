/*
 * Drives the countdown in two ways: by setting the time left and calling Timer directly, for exact
 * roundings, and by ticking the engine, for the once-a-second updates and reopening. The options
 * are shared with the component, so Open can set the length just before enabling it.
 */
#include "interstitials/cross_promo/cross_promo_timer_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace pianino {
namespace {

// The countdown on its object with a fade group, a text and a ring, under a 1/60 s clock.
class CountdownTest : public ::testing::Test {
 protected:
  CountdownTest() {
    object = engine::SceneObject::Create("timer");
    // Enabling starts the count, so the object stays inactive until Open has written crossTime.
    object->SetActiveOwn(false);
    fade = object->AddComponent<engine::FadeGroup>();
    countdown = object->AddComponent<CrossPromoTimerManager>();
    countdown->timerOptions = options;
    countdown->timerText = engine::SceneObject::Create("text")->AddComponent<engine::Text>();
    countdown->timerFillerText = engine::SceneObject::Create("ring")->AddComponent<engine::Image>();
  }
  void Open(int crossTime) {
    options->crossTime = crossTime;
    object->SetActiveOwn(true);
  }
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest tick: 1.0 s gives 60.5, cut to 60.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Tick();
  }
  std::string text() const { return countdown->timerText->text; }

  engine::Engine engine;
  std::shared_ptr<TimerOptions> options = std::make_shared<TimerOptions>();
  engine::SceneObject* object = nullptr;
  engine::FadeGroup* fade = nullptr;
  CrossPromoTimerManager* countdown = nullptr;
};

TEST_F(CountdownTest, ShowsTheWholeSecondsLeftWithHalvesToEvenAndFillsTheRingByWhatIsLeft) {
  Open(15);
  struct Case {
    float rest;
    const char* shown;
  } const cases[] = {{2.5f, "2"}, {3.5f, "4"}, {0.5f, "0"},
                     {1.5f, "2"}, {2.6f, "3"}, {14.4f, "14"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    // Replaces the time left, and no tick follows, so Timer sees exactly this value. At 0.5 the
    // text is "0" yet the countdown still shows, as time remains.
    countdown->crossTimer.AddTime(c.rest);
    countdown->Timer();
    EXPECT_EQ(text(), c.shown);
    EXPECT_FLOAT_EQ(countdown->timerFillerText->fillAmount, c.rest / 15);
    EXPECT_EQ(fade->alpha(), 1.0f);
  }
}

TEST_F(CountdownTest, CountsDownOnceASecondAndHidesWhenTheCrossShows) {
  Open(5);
  EXPECT_EQ(text(), "5");
  EXPECT_EQ(fade->alpha(), 1.0f);
  Seconds(1.0);
  EXPECT_EQ(text(), "4");
  Seconds(3.0);
  EXPECT_EQ(text(), "1");
  // Four of five seconds are gone, so 1 / 5 of the ring is left.
  EXPECT_FLOAT_EQ(countdown->timerFillerText->fillAmount, 0.2f);
  Seconds(1.0);
  EXPECT_EQ(fade->alpha(), 0.0f);
  EXPECT_EQ(text(), "1") << "nothing is shown once the time is over";

  object->SetActiveOwn(false);  // closing and opening the window starts it over
  // Time spent closed does not count: reopening sets a new deadline, so the full five seconds show
  // again.
  Seconds(2.0);
  object->SetActiveOwn(true);
  EXPECT_EQ(text(), "5");
  EXPECT_EQ(fade->alpha(), 1.0f);
}

TEST_F(CountdownTest, NoCountdownShowsNothingFromTheFirstUpdate) {
  Open(0);
  EXPECT_EQ(fade->alpha(), 0.0f);
  // Timer returns before writing text or ring, so both keep their initial values.
  EXPECT_EQ(text(), "");
  EXPECT_EQ(countdown->timerFillerText->fillAmount, 1.0f);
}

}  // namespace
}  // namespace pianino
