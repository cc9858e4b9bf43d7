#pragma once
// A software renderer drawing into a surface, for tests that look at pixels. Declare it before
// the engine and the user interface, so that it outlives the textures they own.

#include <SDL.h>

namespace engine::testing {

struct SoftwareTarget {
  SoftwareTarget(int width = 200, int height = 100)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

}  // namespace engine::testing
