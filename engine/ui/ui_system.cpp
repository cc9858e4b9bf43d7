/*
 * Paints the canvases into an owned texture in the draw phase, or on request when drawEveryFrame
 * is off. Draw first walks the canvases and gathers a description of what would show; only when it
 * differs from the last painted one, or look_valid_ was cleared, does it paint. Resize, Invalidate
 * and an overlay drawn by ReadFrame clear that flag. ReadFrame copies the texture out, drawing
 * first if a frame is pending.
 */
#include "engine/ui/ui_system.h"

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/canvas_walk.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/screen.h"

namespace engine {

namespace {

// Rounds outward to whole pixels so that partly covered ones stay inside. A top at y 50.4 and a
// bottom at 100 give top 50 and height 50; an empty rectangle at 50.4 would still give a height of
// 1.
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
  // The callback holds this, so it has to leave the draw phase before the object goes; if the
  // engine is already gone there is nothing to remove it from.
  if (Engine::Exists()) Engine::Current().drawPhase().Remove(draw_token_);
  // Let go before ForgetAll, since the member's own destructor runs only after this body.
  frame_ = internal::OwnedTexture();
  // Textures that components still hold die with the renderer, not on their own.
  internal::OwnedTexture::ForgetAll();
}

void UiSystem::Resize(int width, int height) {
  Screen::SetSize(width, height);
  // A new texture has no picture in it yet, so the old description cannot count as painted.
  look_valid_ = false;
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
  // The overlay draws next, into the frame, whether the canvases are painted or not.
  SDL_SetRenderTarget(renderer_, frame_.get());

  struct Drawable {
    // Points into nodes, which stays unchanged until Draw returns.
    const internal::UiNode* node;
    std::vector<Graphic*> graphics;
  };
  const std::vector<internal::UiNode> nodes = internal::WalkCanvases();
  std::vector<Drawable> drawables;
  next_look_.Clear();
  next_look_.Add(background);
  for (const internal::UiNode& node : nodes) {
    // A mask that leaves nothing visible must not round up to a row of pixels.
    if (node.alpha <= 0.0f || (node.clip && (node.clip->width <= 0 || node.clip->height <= 0))) {
      continue;
    }
    std::vector<Graphic*> graphics = node.object->GetComponents<Graphic>();
    std::erase_if(graphics, [](const Graphic* graphic) { return !graphic->enabled(); });
    if (graphics.empty()) continue;
    next_look_.Add(node.screenRect);
    next_look_.Add(node.alpha);
    next_look_.Add(node.placement.canvasScale);
    next_look_.Add(node.placement.angle);
    next_look_.Add(node.placement.origin);
    // Stands for no clip. It cannot equal a real one, as nodes with a clip of no width or height
    // were skipped above.
    next_look_.Add(node.clip.value_or(Rect{-1, -1, -1, -1}));
    next_look_.Add(graphics.size());
    for (const Graphic* graphic : graphics) graphic->Describe(next_look_);
    drawables.push_back({&node, std::move(graphics)});
  }
  repainted_ = !look_valid_ || next_look_ != look_;
  if (!repainted_) return;
  std::swap(look_, next_look_);
  look_valid_ = true;

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Color::Byte(background.r), Color::Byte(background.g),
                         Color::Byte(background.b), 255);
  SDL_RenderClear(renderer_);
  for (const Drawable& drawable : drawables) {
    const internal::UiNode& node = *drawable.node;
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
    for (Graphic* graphic : drawable.graphics) {
      // A graphic that throws is logged and the rest still draw.
      try {
        graphic->Draw(context);
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Surface* UiSystem::ReadFrame(const std::function<void()>& drawOnTop) {
  if (renderer_ == nullptr || frame_.get() == nullptr) {
    Log::Error("no frame to read: the user interface runs without a renderer");
    return nullptr;
  }
  // Without drawEveryFrame the draw phase only marks the frame stale, and the painting happens
  // here.
  if (frame_stale_) Draw();
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frame_.get());
  if (drawOnTop) {
    drawOnTop();
    look_valid_ = false;  // the canvases are painted afresh under the next frame's overlay
  }
  // Reads from the current render target, which is why the frame was made the target above.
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
