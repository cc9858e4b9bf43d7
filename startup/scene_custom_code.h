#pragma once
// The first scene, "SceneCustomCode": the start screen and one object with the plugin host, every
// plugin enabled and the switch to the instrument scene on. Register it as scene 0.

#include "startup/start_screen.h"

namespace pianino {

void BuildSceneCustomCode(const StartScreenLook& look);

}  // namespace pianino
