/*
 * Keeps a deadline as an absolute second of the real-time clock, so the rest is a subtraction and
 * nothing has to run each frame.
 */
#include "interstitials/timing/timer_manager.h"

#include "engine/core/time.h"

namespace pianino {

TimerManager::TimerManager() : currentTime(engine::Time::realTime()) {}

float TimerManager::RestOfTime() const {
  return currentTime - engine::Time::realTime();
}

void TimerManager::AddTime(float seconds) {
  currentTime = engine::Time::realTime() + seconds;
}

void TimerManager::ResumeTimer(float pauseTime) {
  // With a deadline at 20, a pause from 12 to 15 moves it to 23, and the 8 seconds left stay 8.
  if (pauseTime > 0.0f) currentTime += engine::Time::realTime() - pauseTime;
}

void InterstitialTimerManager::AddTime(int time) {
  if (time >= 1) currentInterstitialCoolDown().AddTime(static_cast<float>(time));
}

TimerManager& InterstitialTimerManager::currentInterstitialCoolDown() {
  static TimerManager coolDown;
  return coolDown;
}

}  // namespace pianino
