#pragma once
// Frames: what the next frame is due for, so that a front end whose loop can sleep (the desktop
// window) ticks only when there is work. The engine knows its own timers (routines' waits,
// delayed calls, delayed destruction, scene switches, components yet to start); a component
// whose Update has work of its own while nothing else happens (a tween, a video, a song playing)
// asks for the next frame from that Update, every frame it is busy. Work posted from another
// thread wakes the loop through MainThread's wake-up, and input wakes it by itself.
//
// A routine's WaitUntil condition is checked whenever a frame runs: it must become true through
// posted work or a frame's own work (a web request's completion is posted), not by polling.

#include <limits>

namespace engine {

class Frames {
 public:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  // Main thread: the next frame has work, at the frame rate.
  static void RequestNext();
  // Main thread: a frame is due within this many seconds of real time.
  static void RequestWithin(double realSeconds);

  // Main thread, between frames: seconds of real time after the last frame's start until the
  // next frame has work; 0 when it is due at once, kNever when nothing is waiting on time.
  static double SecondsUntilDue();
};

}  // namespace engine
