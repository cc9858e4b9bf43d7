#pragma once
// Screen: the size of what the app draws, in pixels, and the device's wishes about it. The front
// end (window or headless driver) sets the size and safe area; components read them and ask that
// the display stay awake. Main thread only.

#include "engine/ui/geometry.h"

namespace engine {

class Screen {
 public:
  static int width() { return state().width; }
  static int height() { return state().height; }
  // The part of the screen that no notch or rounded corner covers, in pixels with the origin at
  // the lower-left corner; the whole screen unless a front end says otherwise.
  static Rect safeArea();
  // Whether the display stays lit without input; otherwise the system's own setting holds.
  static bool keepAwake() { return state().keepAwake; }
  static void SetKeepAwake(bool keep) { state().keepAwake = keep; }

  // For front ends and tests. A size change resets the safe area to the whole screen.
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area) { state().safeArea = area; }

  struct State {
    int width = 1920;
    int height = 1080;
    Rect safeArea{0, 0, 1920, 1080};
    bool keepAwake = false;
  };
  static State& state();
};

}  // namespace engine
