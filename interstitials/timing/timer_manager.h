#pragma once
// TimerManager: a deadline on the real-time clock, which counts from the start of the program and
// goes on while the game time is paused, so that a cooldown also runs out behind a paused game.
// InterstitialTimerManager: the one cooldown between two interstitials. Main thread only.

namespace pianino {

class TimerManager {
 public:
  // A new timer has already run out.
  TimerManager();

  bool TimeIsOver() const { return RestOfTime() <= 0.0f; }
  // Seconds until the deadline; negative once it has passed.
  float RestOfTime() const;

  // The deadline becomes now + `seconds`, whatever it was.
  void AddTime(float seconds);
  // After a pause that began at real time `pauseTime` (seconds), the deadline moves later by the
  // pause's length; 0 or less means there was no pause.
  void ResumeTimer(float pauseTime);

  float currentTime;  // the deadline, seconds on the real-time clock
};

class InterstitialTimerManager {
 public:
  // Starts the cooldown with `time` seconds; less than 1 leaves the cooldown as it is.
  static void AddTime(int time);
  static bool TimeIsOver() { return currentInterstitialCoolDown().TimeIsOver(); }
  // Made on first use, so the cooldown starts out run out.
  static TimerManager& currentInterstitialCoolDown();
};

}  // namespace pianino
