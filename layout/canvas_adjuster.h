#pragma once
// CanvasAdjuster: gives its canvas's ScreenScaler the reference resolution and width-or-height
// weighting made for the screen's class. When it starts, each reference resolution left at zero
// takes the scaler's own, then SetCanvas picks. SetCanvas changes the scaler and raises
// OnAspectChange only when the class's canvas type differs from the one set last; Iphone and
// Other screens share the canvas type Other. It decides once: the owner calls SetCanvas again to
// follow a resize or a turn. Main thread only.

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/ui/geometry.h"

namespace engine {
class ScreenScaler;
}

namespace pianino {

class CanvasAdjuster : public engine::Component {
 public:
  enum class CanvasType { Ipad = 0, IphoneX = 1, Other = 2, None = 3 };

  // Canvas units; zero stands for the scaler's own. Set in the scene.
  engine::Point referenceResolutionIphone;
  engine::Point referenceResolutionIpad;
  engine::Point referenceResolutionIphoneX;
  // 0 matches the screen's width, 1 its height.
  float matchWOHIphone = 0.5f;
  float matchWOHIpad = 1.0f;
  float matchWOHIphoneX = 0.0f;

  CanvasType canvasType = CanvasType::None;  // the type set last
  engine::Event<CanvasType> OnAspectChange;

  // The current screen's class.
  static bool IsIpad();
  static bool IsIphoneX();
  static bool IsOther();  // neither of those

  void Start() override;
  void SetCanvas();

 private:
  void Set(CanvasType type, engine::Point reference, float match);

  engine::ScreenScaler* Scaler();
};

}  // namespace pianino
