#pragma once
// Overlay: the immediate-mode overlay (Dear ImGui over SDL2 and SDL_Renderer) that components
// draw from OnOverlay, such as the log console. Each frame it opens an overlay frame in the draw
// phase, lets the components' OnOverlay add to it, and renders it into the frame picture in the
// overlay phase, in screen pixels like the canvases.
//
// Pointer 0 reaches it through SetPointer (the front end decides, by WantsPointer, whether a
// press belongs to the overlay or to the canvases); keys and typed text through ProcessEvent.
// Made after the engine and the UiSystem, destroyed before them. Main thread only.

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/ui/geometry.h"

namespace engine {

class Overlay {
 public:
  Overlay(SDL_Window* window, SDL_Renderer* renderer);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // Whether ImGui may be called now: an overlay exists and its frame is open (OnOverlay).
  static bool Available();

  // Keyboard and text events; pointer events go through SetPointer.
  void ProcessEvent(const SDL_Event& event);
  // Where pointer 0 is, in screen pixels, and whether it is held. A press and release within
  // one frame still count as a click.
  void SetPointer(Point position, bool held);
  void Scroll(float steps);
  // Text typed into the focused field at the next frame, as a keyboard would (scripts).
  void Type(std::string_view text);
  // Draws what the last overlay frame drew onto the current render target again: for pictures
  // of a frame whose canvases were painted after the overlay (headless screenshots).
  void DrawLastFrame();

  // Whether the overlay wants the pointer (it is over one of its windows, or dragging one) or
  // the keyboard (a text field has the focus), as of the last frame.
  bool WantsPointer() const;
  bool WantsKeyboard() const;
  // Whether the last overlay frame put anything on the frame picture.
  bool drewLastFrame() const { return drew_; }

 private:
  void BeginFrame();
  void EndFrame();

  SDL_Renderer* renderer_;
  EventToken begin_token_ = 0;
  EventToken end_token_ = 0;
  Point pointer_;
  bool held_ = false;
  bool pressed_since_frame_ = false;
  bool drew_ = false;
  float scroll_ = 0.0f;
  std::string typed_;  // waits for the next frame
};

}  // namespace engine
