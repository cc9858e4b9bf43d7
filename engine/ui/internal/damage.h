#pragma once
// Damage: where the next frame's picture differs from the last one painted, found from what each
// object on the canvases looked like and where it painted. An object whose look and place are
// the same paints the same pixels, so only the places of objects that changed, came or went need
// painting again, provided the objects kept their drawing order (otherwise: all of it).

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/ui/appearance.h"

namespace engine::internal {

struct PaintedNode {
  // Tells the objects of two frames apart. An address that comes back for another object is
  // harmless: a different look or place repaints both, and the same ones paint the same pixels.
  const void* key = nullptr;
  Appearance look;    // its graphics and its place
  SDL_Rect bounds{};  // screen pixels it may touch, clipped to its masks; may be empty
};

// The rectangles of `screen` to paint again (none when nothing changed, few, not overlapping),
// or nullopt when painting everything costs no more.
std::optional<std::vector<SDL_Rect>> Damage(const std::vector<PaintedNode>& last,
                                            const std::vector<PaintedNode>& next,
                                            const SDL_Rect& screen);

}  // namespace engine::internal
