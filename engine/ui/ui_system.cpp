/*
 * Draws the canvases into a frame texture that keeps its pixels, repainting only the parts that
 * changed. The engine's draw phase calls Draw, or just marks the frame stale when drawing is left
 * to ReadFrame. Draw first lists the visible objects with their look and bounds, compares that
 * list with the previous one to get the damaged rectangles, and then has Paint redo each of them.
 * look_valid_ says whether the previous list still matches the frame; clearing it makes the next
 * Draw repaint everything.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/platform/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/canvas_walk.h"
#include "engine/ui/internal/placement.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/screen.h"

namespace engine {

namespace {

// Rounds outwards so that partly covered pixels are included: a span from 10.4 to 12.1 becomes
// left 10 and width 3.
SDL_Rect PixelRect(const Rect& r) {
  const int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
  return {left, top, static_cast<int>(std::ceil(r.xMax())) - left,
          static_cast<int>(std::ceil(r.yMax())) - top};
}

// A pixel more on every side, for what filtering or rounding spreads past a picture's edge.
SDL_Rect Grown(const SDL_Rect& r) {
  return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

// The box around `r` turned as the context turns its graphics.
Rect Turned(const Rect& r, const DrawContext& context) {
  if (context.angle == 0) return r;
  const Point corners[] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
  // Starts inside out, so the first corner sets all four sides.
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const Point& corner : corners) {
    const Point turned = internal::Turn(corner, context.pivot, context.angle);
    left = std::min(left, turned.x);
    right = std::max(right, turned.x);
    top = std::min(top, turned.y);
    bottom = std::max(bottom, turned.y);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace

// The engine must already exist, since the draw callback is added to it. The callback captures
// this, so the destructor has to remove it.
UiSystem::UiSystem(SDL_Renderer* renderer, int width, int height) : renderer_(renderer) {
  PIANINO_ASSERT_MAIN_THREAD();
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
  // The engine may already be gone, and its draw phase with it.
  if (Engine::Exists()) Engine::Current().drawPhase().Remove(draw_token_);
  frame_ = internal::OwnedTexture();
  // Textures that components still hold die with the renderer, not on their own.
  internal::OwnedTexture::ForgetAll();
}

void UiSystem::Resize(int width, int height) {
  PIANINO_ASSERT_MAIN_THREAD();
  Screen::SetSize(width, height);
  // The new frame holds none of the old pixels, so a comparison with the last painted list would
  // miss what needs drawing.
  look_valid_ = false;
  if (renderer_ == nullptr) return;
  frame_ = internal::OwnedTexture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_TARGET, width, height));
  if (frame_.get() == nullptr) {
    Log::Error(std::string("cannot make the frame picture: ") + SDL_GetError());
  }
}

// Works in two passes, because the damage can be known only once every object has been described.
// An object whose look and place are unchanged is still listed, as it may reach into a rectangle
// damaged by another.
void UiSystem::Draw() {
  PIANINO_ASSERT_MAIN_THREAD();
  if (renderer_ == nullptr || frame_.get() == nullptr) return;
  frame_stale_ = false;
  // The overlay draws next, into the frame, whether the canvases are painted or not.
  SDL_SetRenderTarget(renderer_, frame_.get());

  const std::vector<internal::UiNode> nodes = internal::WalkCanvases();
  std::vector<Drawable> drawables;
  std::size_t count = 0;
  for (const internal::UiNode& node : nodes) {
    // A mask that leaves nothing visible must not round up to a row of pixels.
    if (node.alpha <= 0.0f || (node.clip && (node.clip->width <= 0 || node.clip->height <= 0))) {
      continue;
    }
    std::vector<Graphic*> graphics = node.object->GetComponents<Graphic>();
    // Disabled graphics go before the look is described, so switching one off changes the object's
    // entry or removes it, and the comparison can notice.
    std::erase_if(graphics, [](const Graphic* graphic) { return !graphic->enabled(); });
    if (graphics.empty()) continue;
    // The list keeps its entries' memory from frame to frame.
    if (count == next_painted_.size()) next_painted_.emplace_back();
    internal::PaintedNode& painted = next_painted_[count++];
    painted.key = node.object;
    Appearance& look = painted.look;
    look.Clear();
    look.Add(node.screenRect);
    look.Add(node.alpha);
    look.Add(node.placement.canvasScale);
    look.Add(node.placement.angle);
    look.Add(node.placement.origin);
    // Stands for having no mask. A mask without a positive width and height was skipped above, so
    // no real one can equal it.
    look.Add(node.clip.value_or(Rect{-1, -1, -1, -1}));
    look.Add(graphics.size());
    const DrawContext context = ContextOf(node);
    Rect area;
    for (Graphic* graphic : graphics) {
      graphic->Describe(look);
      // For a label this call may render the picture, so that its size is known before the damage
      // is worked out.
      area = Rect::Union(area, Turned(graphic->PaintedRect(context), context));
    }
    if (node.clip) area = Rect::Intersection(area, *node.clip);
    // An object that would touch nothing gets an empty rectangle, which intersects no area, so
    // Paint passes it over.
    painted.bounds = area.width > 0 && area.height > 0 ? Grown(PixelRect(area)) : SDL_Rect{};
    // The pointer refers into nodes, which must stay unchanged until painting is done. The bounds
    // are copied, because the list they come from may still grow.
    drawables.push_back({&node, std::move(graphics), painted.bounds});
  }
  // Drops entries left from an earlier frame that had more objects.
  next_painted_.resize(count);

  const SDL_Rect screen{0, 0, Screen::width(), Screen::height()};
  // No value means that the whole screen is repainted; an empty list means that nothing changed
  // and nothing is painted.
  std::optional<std::vector<SDL_Rect>> damage;
  if (look_valid_ && painted_background_ == background) {
    damage = internal::Damage(painted_, next_painted_, screen);
  }
  // This frame's list becomes the reference for the next one, and the old list is kept as storage
  // to refill.
  std::swap(painted_, next_painted_);
  painted_background_ = background;
  look_valid_ = true;
  repainted_rects_ = damage ? std::move(*damage) : std::vector<SDL_Rect>{screen};
  repainted_ = !repainted_rects_.empty();
  for (const SDL_Rect& rect : repainted_rects_) Paint(drawables, rect);
  // Lifts the last clip, which would otherwise also cut off whatever is drawn on the frame next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Paints `area` afresh: the background, then every object that reaches into it, clipped to it.
void UiSystem::Paint(const std::vector<Drawable>& drawables, const SDL_Rect& area) {
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_BlendMode blending = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer_, &blending);
  // With blending off the fill replaces the old pixels. The former mode is put back afterwards.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Color::Byte(background.r), Color::Byte(background.g),
                         Color::Byte(background.b), 255);
  SDL_RenderFillRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, blending);
  for (const Drawable& drawable : drawables) {
    SDL_Rect clip{};
    // The bounds only decide whether the object is drawn in this area; the clip set below is the
    // area itself, narrowed by the object's mask if it has one.
    if (!SDL_IntersectRect(&drawable.bounds, &area, &clip)) continue;
    const internal::UiNode& node = *drawable.node;
    if (node.clip) {
      const SDL_Rect mask = PixelRect(*node.clip);
      if (!SDL_IntersectRect(&mask, &area, &clip)) continue;
    } else {
      clip = area;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    const DrawContext context = ContextOf(node);
    for (Graphic* graphic : drawable.graphics) {
      // A graphic that throws is logged and skipped, so the remaining ones are still painted.
      try {
        graphic->Draw(context);
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
  }
}

// Used by both passes, so a graphic gets the same context when it reports its rectangle and when
// it draws.
DrawContext UiSystem::ContextOf(const internal::UiNode& node) const {
  return {renderer_,
          node.screenRect,
          node.alpha,
          node.placement.canvasScale,
          node.placement.angle,
          node.placement.origin};
}

SDL_Surface* UiSystem::ReadFrame(const std::function<void()>& drawOnTop) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (renderer_ == nullptr || frame_.get() == nullptr) {
    Log::Error("no frame to read: the user interface runs without a renderer");
    return nullptr;
  }
  // Needed when drawEveryFrame is off, or before the first draw phase; otherwise the frame is
  // already up to date.
  if (frame_stale_) Draw();
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frame_.get());
  if (drawOnTop) {
    drawOnTop();
    look_valid_ = false;  // the canvases are painted afresh under the next frame's overlay
  }
  const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        pixels->pixels, pixels->pitch);
  // Restored before the result is checked, so a failed read does not leave the target switched
  // either.
  SDL_SetRenderTarget(renderer_, previous);
  if (read != 0) {
    Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
    SDL_FreeSurface(pixels);
    return nullptr;
  }
  return pixels;
}

}  // namespace engine
