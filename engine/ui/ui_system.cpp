#include "engine/ui/ui_system.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/canvas_walk.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/screen.h"

namespace engine {

namespace {

SDL_Rect PixelRect(const Rect& r) {
  const int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
  return {left, top, static_cast<int>(std::ceil(r.xMax())) - left,
          static_cast<int>(std::ceil(r.yMax())) - top};
}

}  // namespace

UiSystem::UiSystem(SDL_Renderer* renderer, int width, int height) : renderer_(renderer) {
  Keyboard::Reset();
  Resize(width, height);
  draw_token_ = Engine::Current().drawPhase().Add([this] {
    if (drawEveryFrame) {
      Draw();
    } else {
      frame_stale_ = true;
    }
  });
}

UiSystem::~UiSystem() {
  if (Engine::Exists()) Engine::Current().drawPhase().Remove(draw_token_);
  frame_ = internal::OwnedTexture();
  // Textures that components still hold die with the renderer, not on their own.
  internal::OwnedTexture::ForgetAll();
}

void UiSystem::Resize(int width, int height) {
  Screen::SetSize(width, height);
  if (renderer_ == nullptr) return;
  frame_ = internal::OwnedTexture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_TARGET, width, height));
  if (frame_.get() == nullptr) {
    Log::Error(std::string("cannot make the frame picture: ") + SDL_GetError());
  }
}

void UiSystem::Draw() {
  if (renderer_ == nullptr || frame_.get() == nullptr) return;
  frame_stale_ = false;
  SDL_SetRenderTarget(renderer_, frame_.get());
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Color::Byte(background.r), Color::Byte(background.g),
                         Color::Byte(background.b), 255);
  SDL_RenderClear(renderer_);
  for (const internal::UiNode& node : internal::WalkCanvases()) {
    // A mask that leaves nothing visible must not round up to a row of pixels.
    if (node.alpha <= 0.0f || (node.clip && (node.clip->width <= 0 || node.clip->height <= 0))) {
      continue;
    }
    std::vector<Graphic*> graphics = node.object->GetComponents<Graphic>();
    if (graphics.empty()) continue;
    if (node.clip) {
      const SDL_Rect clip = PixelRect(*node.clip);
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const DrawContext context{renderer_,
                              node.screenRect,
                              node.alpha,
                              node.placement.canvasScale,
                              node.placement.angle,
                              node.placement.origin};
    for (Graphic* graphic : graphics) {
      if (!graphic->enabled()) continue;
      try {
        graphic->Draw(context);
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Surface* UiSystem::ReadFrame() {
  if (renderer_ == nullptr || frame_.get() == nullptr) {
    Log::Error("no frame to read: the user interface runs without a renderer");
    return nullptr;
  }
  if (frame_stale_) Draw();
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frame_.get());
  const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        pixels->pixels, pixels->pitch);
  SDL_SetRenderTarget(renderer_, previous);
  if (read != 0) {
    Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
    SDL_FreeSurface(pixels);
    return nullptr;
  }
  return pixels;
}

}  // namespace engine
