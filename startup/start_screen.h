#pragma once
// The start screen of the first scene: the app's name over a turning progress ring, up from the
// first frame while the configuration loads, gone with the scene. Its words and colours come from
// the app, which keeps the instrument screen's palette. Main thread only.

#include <string>

#include "engine/ui/color.h"

namespace pianino {

struct StartScreenLook {
  std::string title;
  engine::Color background;
  engine::Color titleInk;
  engine::Color ring;   // the arc that turns
  engine::Color track;  // the still ring under it
};

void BuildStartScreen(const StartScreenLook& look);

}  // namespace pianino
