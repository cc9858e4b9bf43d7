#pragma once
// Session: one run of the app, as the window and the headless driver share it: the folders,
// settings and resources the flags point at, SDL video with a window and a renderer, the
// engine with its user interface and overlay, the audio device, and the first scene.
//
// Headless runs use SDL's offscreen video driver, the software renderer, a fixed 1/60 s clock
// and the offline audio device (or, asked for, the null device on its real-time thread); the
// window uses the display, the system clock and the sound card.

#include <SDL.h>

#include <memory>
#include <optional>

#include "app/options.h"
#include "app/safe_area_margins.h"
#include "app/video.h"
#include "engine/audio/offline_device.h"
#include "engine/base/result.h"
#include "engine/core/engine.h"
#include "engine/overlay/overlay.h"
#include "engine/ui/ui_system.h"

namespace pianino {

class Session {
 public:
  // The error says what could not start (no display, no window, no renderer, no such scene);
  // the caller reports it.
  static engine::Result<std::unique_ptr<Session>> Open(const Options& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::UiSystem& ui() { return *ui_; }
  engine::Overlay& overlay() { return *overlay_; }
  SDL_Window* window() const { return video_.window.get(); }
  SDL_Renderer* renderer() const { return video_.renderer.get(); }

  // The screen's new size in pixels (the window's was changed); the safe area that the flags
  // asked for keeps its margins.
  void Resize(int width, int height);

  // One frame of the engine, then the audio's share of it. Returns whether the frame picture
  // changed (the canvases were painted anew, or the overlay drew on them).
  bool Frame();
  // OnQuit everywhere, then the audio stopped (its file finished). Runs once.
  void Finish();

 private:
  Session(const Options& options, Video video);

  const bool headless_;
  // The device each frame pulls its share of the sound from; null when a thread of its own mixes.
  engine::OfflineAudioDevice* offline_audio_ = nullptr;
  Video video_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<engine::Overlay> overlay_;
  std::optional<SafeAreaMargins> safe_margins_;
  bool finished_ = false;
};

}  // namespace pianino
