/*
 * Checks deadlines against a clock that moves only when a test ticks the engine, so the float
 * comparisons can be exact. The plain timers are made afresh in each test, while the cooldown is
 * one static object shared by the whole process.
 */
#include "interstitials/timing/timer_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace pianino {
namespace {

// A quarter-second frame, so that every deadline below is exact.
constexpr double kFrame = 0.25;

class TimerTest : public ::testing::Test {
 protected:
  void Advance(double seconds) {
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) engine.Tick();
  }

  engine::Engine engine{std::make_unique<engine::FixedStepClock>(kFrame)};
};

// The clock first moves to 3 s: a deadline left at zero would give a rest of -3, not 0.
TEST_F(TimerTest, ANewTimerHasRunOutAtOnce) {
  Advance(3);
  const TimerManager timer;
  EXPECT_TRUE(timer.TimeIsOver());
  EXPECT_EQ(timer.RestOfTime(), 0.0f);
}

TEST_F(TimerTest, RunsOutExactlyAtItsDeadlineAndCountsOnPastIt) {
  Advance(1);
  TimerManager timer;
  timer.AddTime(10);
  timer.AddTime(2);  // replaces the longer deadline rather than adding to it
  EXPECT_EQ(timer.RestOfTime(), 2.0f);
  Advance(1.75);
  EXPECT_FALSE(timer.TimeIsOver());
  EXPECT_EQ(timer.RestOfTime(), 0.25f);
  Advance(0.25);
  EXPECT_TRUE(timer.TimeIsOver()) << "nothing left is over";
  Advance(1.5);
  EXPECT_EQ(timer.RestOfTime(), -1.5f);
}

// Each timer is 1 s past its deadline when it resumes. A pause of 2.5 s turns that rest of -1 into
// 1.5, while 0 and -2 leave it at -1.
TEST_F(TimerTest, ResumingMovesTheDeadlineByThePauseOnlyWhenThereWasOne) {
  struct Case {
    float pauseBegan;  // seconds before the resumption; none when not above 0
    float restAfterResume;
  };
  Advance(1);
  for (const Case& c : {Case{2.5f, 1.5f}, Case{0.0f, -1.0f}, Case{-2.0f, -1.0f}}) {
    SCOPED_TRACE(c.pauseBegan);
    TimerManager timer;
    timer.AddTime(2);
    Advance(3);
    const float now = engine::Time::realTime();
    // A real pause is turned from seconds ago into a clock time; the other values go in as they
    // are, to reach the guard.
    timer.ResumeTimer(c.pauseBegan > 0.0f ? now - c.pauseBegan : c.pauseBegan);
    EXPECT_EQ(timer.RestOfTime(), c.restAfterResume);
  }
}

TEST_F(TimerTest, TheCooldownStartsRunOutAndIgnoresLessThanASecond) {
  Advance(5);
  EXPECT_TRUE(InterstitialTimerManager::TimeIsOver());

  InterstitialTimerManager::AddTime(60);
  EXPECT_FALSE(InterstitialTimerManager::TimeIsOver());
  for (const int ignored : {0, -30}) {
    SCOPED_TRACE(ignored);
    InterstitialTimerManager::AddTime(ignored);
    // No frame passes between the calls, so the rest must still be exactly 60.
    EXPECT_EQ(InterstitialTimerManager::currentInterstitialCoolDown().RestOfTime(), 60.0f)
        << "neither ends nor restarts the cooldown";
  }
  Advance(59.75);
  EXPECT_FALSE(InterstitialTimerManager::TimeIsOver());
  Advance(0.25);
  EXPECT_TRUE(InterstitialTimerManager::TimeIsOver());

  InterstitialTimerManager::AddTime(1);
  EXPECT_FALSE(InterstitialTimerManager::TimeIsOver()) << "one second is a cooldown";
}

}  // namespace
}  // namespace pianino
