#pragma once
// The first scene, "SceneCustomCode": one object with the plugin host, every plugin enabled and
// the switch to the instrument scene on. Register it as scene 0.

namespace pianino {

void BuildSceneCustomCode();

}  // namespace pianino
