#pragma once
// CustomFixLayout: turns the LayoutElement on its object on or off for the screen's class when it
// starts; a screen of class Other keeps what the scene set. Main thread only.

#include "engine/core/component.h"

namespace pianino {

class CustomFixLayout : public engine::Component {
 public:
  // Set in the scene.
  bool enabledOnIPhone = false;
  bool enabledOnIPhoneX = false;
  bool enabledOnIPad = false;

  void Start() override;
};

}  // namespace pianino
