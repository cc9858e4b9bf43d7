#include "app/window_fit.h"

#include <algorithm>

namespace pianino {

SDL_Rect FitWindow(const SDL_Rect& usable, const WindowBorders& borders, int shapeWidth,
                   int shapeHeight) {
  const int roomW = std::max(1, usable.w - borders.left - borders.right);
  const int roomH = std::max(1, usable.h - borders.top - borders.bottom);
  // Whole pixels rounded down, so that the frame never pokes out by one.
  int width = roomW;
  int height = static_cast<int>(static_cast<long long>(roomW) * shapeHeight / shapeWidth);
  if (height > roomH) {
    height = roomH;
    width = static_cast<int>(static_cast<long long>(roomH) * shapeWidth / shapeHeight);
  }
  return {usable.x + borders.left + (roomW - width) / 2,
          usable.y + borders.top + (roomH - height) / 2, width, height};
}

SDL_Point WindowPixels(SDL_Window* window) {
  // Not the renderer's output size: that is its target picture's while one is set.
  SDL_Point size{};
  SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
  return size;
}

SDL_Rect UsableBounds(SDL_Window* window) {
  const int display = window != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    return usable;
  }
  if (SDL_GetDisplayBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) return usable;
  return {0, 0, 1280, 720};  // a display that tells nothing gets a size most displays have
}

}  // namespace pianino
