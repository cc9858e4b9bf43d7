#pragma once
// The SDL side of a session's picture: the video subsystem (with SDL_image), the window and its
// renderer. Each is released by its owner, and they open as a whole or not at all.
//
// Headless runs draw with the software renderer into a hidden window of the given size; the
// desktop opens a resizable window inside the display's usable area.

#include <SDL.h>

#include <memory>
#include <utility>

#include "engine/base/result.h"

namespace pianino {

struct WindowCloser {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererCloser {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using OwnedWindow = std::unique_ptr<SDL_Window, WindowCloser>;
using OwnedRenderer = std::unique_ptr<SDL_Renderer, RendererCloser>;

// SDL's video subsystem and SDL_image, stopped when the owner goes.
class VideoSubsystem {
 public:
  static engine::Result<VideoSubsystem> Start(bool headless);
  VideoSubsystem(VideoSubsystem&& other) noexcept
      : started_(std::exchange(other.started_, false)) {}
  VideoSubsystem& operator=(VideoSubsystem&&) = delete;
  ~VideoSubsystem();

 private:
  VideoSubsystem() = default;
  bool started_ = true;
};

struct Video {
  // Declared in the order of opening, so that they close in the reverse one.
  VideoSubsystem subsystem;
  OwnedWindow window;
  OwnedRenderer renderer;
};

// The window and renderer on a started subsystem. `width` x `height` is the headless screen;
// the desktop window takes the shape of `width` x `height` at the largest size its display
// offers.
engine::Result<Video> OpenVideo(VideoSubsystem subsystem, bool headless, int width, int height);

}  // namespace pianino
