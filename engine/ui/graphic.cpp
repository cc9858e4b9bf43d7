#include "engine/ui/graphic.h"

namespace engine {

void CopyTurned(const DrawContext& context, SDL_Texture* texture, const SDL_Rect* source,
                const SDL_FRect& target) {
  if (context.angle == 0) {
    SDL_RenderCopyF(context.renderer, texture, source, &target);
    return;
  }
  // Every piece turns about the one pivot, so the pieces of a sliced picture stay together.
  const SDL_FPoint centre{context.pivot.x - target.x, context.pivot.y - target.y};
  // SDL turns clockwise on the screen.
  SDL_RenderCopyExF(context.renderer, texture, source, &target, -context.angle, &centre,
                    SDL_FLIP_NONE);
}

}  // namespace engine
