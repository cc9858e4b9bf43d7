#pragma once
// Where the desktop window goes: inside the display's usable area (without the panels and docks
// the desktop keeps), with room for the frame that a window manager draws around it.

#include <SDL.h>

namespace pianino {

// The frame's thickness on each side, in window coordinates; all 0 without a window manager.
struct WindowBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The window's inside: the largest rectangle of the shape `shapeWidth` x `shapeHeight` whose
// frame fits in `usable`, centred in it.
SDL_Rect FitWindow(const SDL_Rect& usable, const WindowBorders& borders, int shapeWidth,
                   int shapeHeight);

// The window's inside in pixels, which can be more than its points (high-density displays),
// whatever the renderer of `window` draws into at the moment.
SDL_Point WindowPixels(SDL_Window* window);

// The usable area of the display the window is on (of the first display before it exists).
SDL_Rect UsableBounds(SDL_Window* window);

}  // namespace pianino
