#pragma once
// Platform: what the running program offers its components. Main thread only.

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Platform {
 public:
  // Asks the frame loop to stop after the current frame: OnQuit runs, then the
  // program exits with `exitCode`. The first request wins. While a QuitHold is held the loop
  // goes on until it is let go; a second request stops the loop anyway, and OnQuit then has to
  // finish or drop the held work at once.
  static void Quit(int exitCode = 0);
  static bool quitRequested() { return state().exitCode.has_value(); }
  // Whether the frame loop must stop now.
  static bool isQuitting() {
    return quitRequested() && (state().quitHolds == 0 || state().quitForced);
  }
  static int exitCode() { return state().exitCode.value_or(0); }

  // Gives whether the link could be handed on.
  using LinkOpener = std::function<bool(const std::string& url)>;

  // Opens `url` in whatever the system opens such links with (a store page in the store, a web
  // page in the browser): the system browser (xdg-open, the address passed as one argument,
  // never through a shell) unless an opener is set, so that a test starts no browser
  // (testing/recorded_links.h). Returns false and logs when no browser could be started.
  static bool OpenLink(const std::string& url);
  // Sets the opener and gives back the one it replaces; an empty one restores the browser.
  static LinkOpener SetLinkOpener(LinkOpener opener);

  // Frames per second the loop aims at; -1 lets it run as fast as the display allows.
  static int frameRate() { return state().frameRate; }
  static void SetFrameRate(int framesPerSecond) { state().frameRate = framesPerSecond; }
  // Whether the loop keeps running while the window is in the background.
  static bool keepRunningUnfocused() { return state().keepRunningUnfocused; }
  static void SetKeepRunningUnfocused(bool run) { state().keepRunningUnfocused = run; }

  struct State {
    std::optional<int> exitCode;
    int quitHolds = 0;
    bool quitForced = false;  // asked to quit twice
    int frameRate = -1;
    bool keepRunningUnfocused = false;
  };
  static State& state();

 private:
  // The system's own way (desktop/open_link.cpp, web/open_link.cpp).
  static bool OpenSystemLink(const std::string& url);
};

// Held by work that must end before the program exits (a take being saved), so that a request
// to quit gives it the frames it needs. Main thread only.
class QuitHold {
 public:
  QuitHold() = default;
  ~QuitHold() { Release(); }
  QuitHold(const QuitHold&) = delete;
  QuitHold& operator=(const QuitHold&) = delete;

  // Both do nothing when already in that state.
  void Hold();
  void Release();
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace engine
