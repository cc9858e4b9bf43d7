#pragma once
// FontHeightController: sizes its label's font to percentOfHeight of the screen's height, once,
// when it wakes: the integer part of percentOfHeight × height / 100 pixels. A label's font size
// is in canvas units, so the pixels are divided by the canvas's scale; on a canvas of one pixel
// per unit the font size is that integer. Main thread only.

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace pianino {

class FontHeightController : public engine::Component {
 public:
  float percentOfHeight = 0.0f;     // set in the scene
  engine::Ref<engine::Text> label;  // the Text on the same object, found when it wakes

  void OnWake() override { Initialisation(); }
  void Initialisation();
};

}  // namespace pianino
