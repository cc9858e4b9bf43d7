#pragma once
// Application: what the running program offers its components. Main thread only.

#include <optional>
#include <string>

namespace engine {

class Application {
 public:
  // Asks the frame loop to stop after the current frame: OnApplicationQuit runs, then the
  // program exits with `exitCode`. The first request wins.
  static void Quit(int exitCode = 0);
  static bool isQuitting() { return state().exitCode.has_value(); }
  static int exitCode() { return state().exitCode.value_or(0); }

  // Opens `url` in the system browser (xdg-open, the address passed as one argument, never
  // through a shell). Returns false and logs when no browser could be started.
  static bool OpenURL(const std::string& url);

  // Frames per second the loop aims at; -1 lets it run as fast as the display allows.
  static int targetFrameRate() { return state().targetFrameRate; }
  static void SetTargetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }
  // Whether the loop keeps running while the window is in the background.
  static bool runInBackground() { return state().runInBackground; }
  static void SetRunInBackground(bool run) { state().runInBackground = run; }

  struct State {
    std::optional<int> exitCode;
    int targetFrameRate = -1;
    bool runInBackground = false;
  };
  static State& state();
};

}  // namespace engine
