#pragma once
// Image: a sprite (or, without one, a plain box) in its object's rectangle, tinted by its
// colour.

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type {
    Simple,  // stretched to the rectangle
    Sliced,  // the sprite's border kept unscaled, the middle stretched
    Filled,  // fillAmount of the rectangle, as fillMethod says
  };
  enum class FillMethod {
    Horizontal,  // the left part
    Sector,      // a sector about the centre from 12 o'clock, a countdown ring's sweep
  };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  float fillAmount = 1.0f;  // 0..1, for Filled
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillClockwise = true;  // Sector's direction

  void Draw(const DrawContext& context) override;

 private:
  void DescribeOwn(Appearance& look) const override;
};

}  // namespace engine
