#pragma once
// UiSystem: the user interface of one engine. It owns the event system and the frame picture:
// in each frame's draw phase it draws every canvas into the frame, on which the overlay then
// draws and which the front end shows (scaled to the window) or saves (screenshots). The frame
// keeps its pixels from one frame to the next, and only where some object's look or place
// changed (a key pressed: that key) is it painted again, clipped to those rectangles; a frame
// that would look exactly as the last one drawn is not painted at all.
//
// Made after the engine and the renderer, destroyed before both. Without a renderer it lays out
// and takes pointers but draws nothing (the toolkit's tests). Main thread only.

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/base/event.h"
#include "engine/ui/appearance.h"
#include "engine/ui/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/canvas_walk.h"
#include "engine/ui/internal/damage.h"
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
  // Where it painted them, in frame pixels: a few rectangles that do not overlap, the whole
  // frame as one, or none.
  const std::vector<SDL_Rect>& repaintedRects() const { return repainted_rects_; }
  // Something other than the canvases (the overlay) painted on the frame: the next draw paints
  // everything afresh.
  void Invalidate() { look_valid_ = false; }

  Color background = Color::Black();
  // Off where nobody watches (the headless driver): the canvases are drawn only when the frame is
  // read, which spares software drawing of every frame. The overlay is then not in the picture.
  bool drawEveryFrame = true;

 private:
  struct Drawable {
    const internal::UiNode* node;
    std::vector<Graphic*> graphics;
    SDL_Rect bounds;  // frame pixels it may touch
  };
  void Draw();
  void Paint(const std::vector<Drawable>& drawables, const SDL_Rect& area);
  DrawContext ContextOf(const internal::UiNode& node) const;

  SDL_Renderer* renderer_;
  PointerRouter pointers_;
  internal::OwnedTexture frame_;
  EventToken draw_token_ = 0;
  bool frame_stale_ = true;
  std::vector<internal::PaintedNode> painted_;       // the frame as last painted
  std::vector<internal::PaintedNode> next_painted_;  // kept only to reuse its memory
  Color painted_background_;
  bool look_valid_ = false;  // the frame holds what painted_ describes
  bool repainted_ = false;
  std::vector<SDL_Rect> repainted_rects_;
};

}  // namespace engine
