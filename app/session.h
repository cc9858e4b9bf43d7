#pragma once
// Session: one run of the app, as the window and the headless driver share it: the folders,
// settings and resources the flags point at, SDL video with a window and a renderer, the
// engine with its user interface and overlay, the audio device, and the first scene.
//
// Headless runs use SDL's offscreen video driver, the software renderer, a fixed 1/60 s clock
// and the offline audio device; the window uses the display, the system clock and the sound
// card.

#include <SDL.h>

#include <memory>
#include <stdexcept>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/overlay/overlay.h"
#include "engine/ui/ui_system.h"

namespace pianino {

// There is no display to open a window on.
class NoDisplay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Session {
 public:
  // Throws NoDisplay, or std::runtime_error saying what could not start.
  explicit Session(const Options& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::UiSystem& ui() { return *ui_; }
  engine::Overlay& overlay() { return *overlay_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // One frame of the engine, then the audio's share of it.
  void Frame();
  // OnQuit everywhere, then the audio stopped (its file finished). Runs once.
  void Finish();

 private:
  const bool headless_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<engine::Overlay> overlay_;
  bool finished_ = false;
};

}  // namespace pianino
