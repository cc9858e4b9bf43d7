#pragma once
// Platform: what the running program offers its components. Main thread only.

#include <optional>
#include <string>

namespace engine {

class Platform {
 public:
  // Asks the frame loop to stop after the current frame: OnQuit runs, then the
  // program exits with `exitCode`. The first request wins.
  static void Quit(int exitCode = 0);
  static bool isQuitting() { return state().exitCode.has_value(); }
  static int exitCode() { return state().exitCode.value_or(0); }

  // Opens `url` in the system browser (xdg-open, the address passed as one argument, never
  // through a shell). Returns false and logs when no browser could be started.
  static bool OpenLink(const std::string& url);

  // Frames per second the loop aims at; -1 lets it run as fast as the display allows.
  static int frameRate() { return state().frameRate; }
  static void SetFrameRate(int framesPerSecond) { state().frameRate = framesPerSecond; }
  // Whether the loop keeps running while the window is in the background.
  static bool keepRunningUnfocused() { return state().keepRunningUnfocused; }
  static void SetKeepRunningUnfocused(bool run) { state().keepRunningUnfocused = run; }

  struct State {
    std::optional<int> exitCode;
    int frameRate = -1;
    bool keepRunningUnfocused = false;
  };
  static State& state();
};

}  // namespace engine
