#pragma once
// UiSystem: the user interface of one engine. It owns the event system and the frame picture:
// in each frame's draw phase it draws every canvas into the frame, on which the overlay then
// draws and which the front end shows (scaled to the window) or saves (screenshots). A frame
// that would look exactly as the last one drawn (every graphic, its settings and its place the
// same) is not drawn again, so an idle screen costs a walk of its objects and no pixels.
//
// Made after the engine and the renderer, destroyed before both. Without a renderer it lays out
// and takes pointers but draws nothing (the toolkit's tests). Main thread only.

#include <SDL.h>

#include <functional>

#include "engine/base/event.h"
#include "engine/ui/appearance.h"
#include "engine/ui/color.h"
#include "engine/ui/internal/texture.h"
#include "engine/ui/pointer_router.h"

namespace engine {

class UiSystem {
 public:
  UiSystem(SDL_Renderer* renderer, int width, int height);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  PointerRouter& pointers() { return pointers_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // The screen's new size in pixels: Screen follows, the frame is made anew.
  void Resize(int width, int height);

  // The frame picture, the render target from the draw phase until the front end shows it.
  SDL_Texture* frame() const { return frame_.get(); }
  // A copy of the frame's pixels (the caller frees it), or null with the reason logged. A frame
  // not drawn yet is drawn first; `drawOnTop` then draws onto it (the overlay) before it is read.
  SDL_Surface* ReadFrame(const std::function<void()>& drawOnTop = {});

  // Whether the last draw phase (or ReadFrame) painted the canvases anew.
  bool repainted() const { return repainted_; }
  // Something other than the canvases (the overlay) painted on the frame: the next draw paints
  // everything afresh.
  void Invalidate() { look_valid_ = false; }

  Color background = Color::Black();
  // Off where nobody watches (the headless driver): the canvases are drawn only when the frame is
  // read, which spares software drawing of every frame. The overlay is then not in the picture.
  bool drawEveryFrame = true;

 private:
  void Draw();

  SDL_Renderer* renderer_;
  PointerRouter pointers_;
  internal::OwnedTexture frame_;
  EventToken draw_token_ = 0;
  bool frame_stale_ = true;
  Appearance look_;       // of the frame as last painted
  Appearance next_look_;  // kept only to reuse its memory from frame to frame
  bool look_valid_ = false;
  bool repainted_ = false;
};

}  // namespace engine
