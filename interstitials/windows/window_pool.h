#pragma once
// WindowPool: one window the controller has created, under its window's id. Entries are shared
// between the controller's list of every window and its list of closed ones, and are told apart
// by identity, not by id.

#include <string>

#include "engine/core/scene_object.h"

namespace pianino {

struct WindowPool {
  std::string Id;                                       // the InterstitialWindow's id
  engine::Ref<engine::SceneObject> interstitialWindow;  // the object made from its template
};

}  // namespace pianino
