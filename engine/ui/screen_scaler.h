#pragma once
// ScreenScaler: scales its canvas so that a layout made for a reference resolution fits any
// screen. With ScaleWithScreenSize the factor follows the screen's width (match 0), its height
// (match 1), or between them, blending the two ratios logarithmically so that a screen twice as
// wide and half as high as the reference comes out at the reference's scale when match is 0.5.

#include "engine/core/component.h"
#include "engine/ui/geometry.h"

namespace engine {

class ScreenScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Point referenceResolution{1920.0f, 1080.0f};  // canvas units that fill the screen
  float heightWeight = 0.0f;                    // 0 width .. 1 height
  float scaleFactor = 1.0f;                     // ConstantPixelSize only

  // Screen pixels per canvas unit on a screen of `screen` pixels.
  float ScaleFactorFor(Point screen) const;
};

}  // namespace engine
