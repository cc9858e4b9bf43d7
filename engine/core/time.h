#pragma once
// Time: the frame clock as components read it. Game time advances by the frame's delta scaled by
// gameSpeed; real time since start is never paused or scaled. The engine updates these once at
// the start of each frame; read them on the main thread.

#include <cstdint>
#include <memory>

namespace engine {

// Where real time comes from: the system clock in the app, a fixed step in the headless driver
// and in tests, so that runs repeat exactly.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock began, read once per frame.
  virtual double NextFrameTime() = 0;
  // Frames come at fixed steps, not in wall time: whatever waits on a worker may wait for it
  // instead of falling behind, since nobody watches the run in real time.
  virtual bool stepped() const { return false; }
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  double NextFrameTime() override;

 private:
  std::int64_t start_nanoseconds_;
};

class FixedStepClock final : public Clock {
 public:
  explicit FixedStepClock(double stepSeconds = 1.0 / 60.0) : step_(stepSeconds) {}
  double NextFrameTime() override { return static_cast<double>(++frames_) * step_; }
  bool stepped() const override { return true; }

 private:
  double step_;
  std::int64_t frames_ = 0;
};

class Time {
 public:
  static float time() { return static_cast<float>(state().time); }
  static double timeAsDouble() { return state().time; }
  static float deltaTime() { return static_cast<float>(state().deltaTime); }
  static float realDeltaTime() { return static_cast<float>(state().realDeltaTime); }
  static float realTime() { return static_cast<float>(state().realtime); }
  static double realTimeAsDouble() { return state().realtime; }
  static std::int64_t frameCount() { return state().frameCount; }
  static float gameSpeed() { return static_cast<float>(state().gameSpeed); }
  static void SetGameSpeed(float scale) { state().gameSpeed = scale < 0.0f ? 0.0 : scale; }
  static float fixedDeltaTime() { return static_cast<float>(state().fixedDeltaTime); }
  // The engine runs on a fixed-step clock (Clock::stepped).
  static bool steppedClock() { return state().steppedClock; }
  static void SetFixedDeltaTime(float seconds) { state().fixedDeltaTime = seconds; }

  struct State {
    double time = 0.0;           // seconds of game time
    double deltaTime = 0.0;      // seconds, scaled
    double realDeltaTime = 0.0;  // seconds
    double realtime = 0.0;       // seconds since start
    double gameSpeed = 1.0;
    double fixedDeltaTime = 0.02;  // seconds between fixed steps
    double fixedTime = 0.0;        // game time of the last fixed step
    std::int64_t frameCount = 0;
    bool steppedClock = false;
  };
  // The engine's own access; a new engine starts a fresh state.
  static State& state();
};

// Waits compare against deadlines made of sums of frame deltas; this absorbs their rounding so
// that a 1 s wait under a 1/60 s clock ends on frame 60, not 61.
inline constexpr double kTimeEpsilon = 1e-7;

}  // namespace engine
