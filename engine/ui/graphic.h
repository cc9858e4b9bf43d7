#pragma once
// Graphic: something a canvas draws in its object's rectangle and that pointers can hit.
// takesPointer off lets pointers through to whatever lies behind.

#include <SDL.h>

#include <optional>

#include "engine/core/component.h"
#include "engine/ui/appearance.h"
#include "engine/ui/color.h"
#include "engine/ui/geometry.h"

namespace engine {

struct DrawContext {
  SDL_Renderer* renderer = nullptr;
  Rect screenRect;           // pixels, y down
  float alpha = 1.0f;        // the fade groups' opacity above the object
  float canvasScale = 1.0f;  // screen pixels per canvas unit, for font sizes
  float angle = 0.0f;        // degrees anticlockwise about `pivot`; screenRect is before turning
  Point pivot;               // pixels, y down
};

// Copies `source` of `texture` to `target`, turned as the context says.
void CopyTurned(const DrawContext& context, SDL_Texture* texture, const SDL_Rect* source,
                const SDL_FRect& target);

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool takesPointer = true;

  // A button's colour for its current state, multiplied into the drawn colour.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  virtual void Draw(const DrawContext& context) = 0;
  // Screen pixels that Draw may touch, before the context's turn: the own rectangle, unless the
  // graphic paints past it (a text longer than its box). The canvas repaints a changed graphic
  // only there. May prepare what Draw then paints.
  virtual Rect PaintedRect(const DrawContext& context) { return context.screenRect; }
  // Writes down everything of its own that its picture depends on (where it lies is the
  // canvas's part): the canvas redraws only when some graphic's description changes.
  void Describe(Appearance& look) const {
    look.Add(color);
    look.Add(tint_);
    DescribeOwn(look);
  }

 protected:
  // The colour to draw with: own colour, tint and fade together.
  Color DrawColor(const DrawContext& context) const {
    Color drawn = color * tint_;
    drawn.a *= context.alpha;
    return drawn;
  }

 private:
  virtual void DescribeOwn(Appearance& look) const = 0;

  Color tint_ = Color::White();
};

}  // namespace engine
