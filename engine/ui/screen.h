#pragma once
// Screen: the size of what the app draws, in pixels, and the device's wishes about it. The front
// end (window or headless driver) sets the size and safe area; components read them and set the
// sleep timeout. Main thread only.

#include "engine/ui/geometry.h"

namespace engine {

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int width() { return state().width; }
  static int height() { return state().height; }
  // The part of the screen that no notch or rounded corner covers, in pixels with the origin at
  // the lower-left corner; the whole screen unless a front end says otherwise.
  static Rect safeArea();
  // Seconds of no input before the device may dim; SleepTimeout::NeverSleep keeps it awake.
  static int sleepTimeout() { return state().sleepTimeout; }
  static void SetSleepTimeout(int seconds) { state().sleepTimeout = seconds; }

  // For front ends and tests. A size change resets the safe area to the whole screen.
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area) { state().safeArea = area; }

  struct State {
    int width = 1920;
    int height = 1080;
    Rect safeArea{0, 0, 1920, 1080};
    int sleepTimeout = SleepTimeout::SystemSetting;
  };
  static State& state();
};

}  // namespace engine
